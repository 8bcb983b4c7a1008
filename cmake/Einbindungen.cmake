cmake_minimum_required(VERSION 3.25)
# Checks that every source of a library includes only headers of the
# libraries it links (the chain at the top of CMakeLists.txt):
#   cmake -DQUELLE=<source tree> -P cmake/Einbindungen.cmake
# A header belongs to a library by the same name rule as a source
# (cmake/VexoLibrary.cmake): a *Fenster.h or *FensterIntern.h of
# parameter/, profiles/, analysis/ and communication/ and a platform/Ui*
# header to the folder's window library, in dialogs/ and shell/ every
# header not listed in cmake/Logikdateien.cmake; any other to the folder's
# logic. So a logic file includes no window header of a lower folder, and a
# header that serves window code carries a window name. The link check of
# the build cannot see an upward include that needs only inline code of the
# header.
include(${CMAKE_CURRENT_LIST_DIR}/Logikdateien.cmake)

set(_erlaubt_platform platform)
set(_erlaubt_platform_fenster platform platform_fenster resources)
set(_erlaubt_parameter parameter platform)
set(_erlaubt_parameter_fenster parameter parameter_fenster ${_erlaubt_platform_fenster})
set(_erlaubt_profiles profiles parameter platform)
set(_erlaubt_analysis analysis parameter platform)
set(_erlaubt_communication communication profiles analysis parameter platform)
set(_erlaubt_communication_fenster communication communication_fenster profiles analysis ${_erlaubt_parameter_fenster})
set(_erlaubt_dialogs dialogs ${_erlaubt_communication})
set(_erlaubt_dialogs_fenster dialogs dialogs_fenster ${_erlaubt_communication_fenster})
set(_erlaubt_analysis_fenster analysis_fenster ${_erlaubt_dialogs_fenster})
set(_erlaubt_profiles_fenster profiles_fenster ${_erlaubt_dialogs_fenster})
# The menu texts name the menu bar's items by the ids the resource
# generator writes, constants only.
set(_erlaubt_shell shell resources/main.h ${_erlaubt_dialogs})
set(_erlaubt_shell_fenster shell shell_fenster analysis_fenster profiles_fenster ${_erlaubt_dialogs_fenster})

# The library a file of the folder ordner belongs to, by its name (the
# path below the folder): a source by where it is built, a header by the
# sources it serves.
function(vexo_bib ordner name ergebnis)
  set(_b ${ordner})
  if(ordner STREQUAL "platform")
    if(name MATCHES "^Ui")
      set(_b platform_fenster)
    endif()
  elseif(ordner MATCHES "^(dialogs|shell)$")
    if(NOT name IN_LIST VEXO_LOGIK_${ordner})
      set(_b ${ordner}_fenster)
    endif()
  elseif(ordner MATCHES "^(parameter|profiles|analysis|communication)$")
    if(name MATCHES "[Ff]enster(Intern)?\\.(cpp|h)$")
      set(_b ${ordner}_fenster)
    endif()
  endif()
  set(${ergebnis} ${_b} PARENT_SCOPE)
endfunction()

set(_fehler "")
foreach(_ordner platform parameter profiles analysis communication dialogs shell)
  file(GLOB _dateien ${QUELLE}/${_ordner}/*.cpp ${QUELLE}/${_ordner}/*.h)
  foreach(_datei ${_dateien})
    get_filename_component(_name ${_datei} NAME)
    vexo_bib(${_ordner} ${_name} _bib)
    file(STRINGS ${_datei} _zeilen REGEX "^#include \"[a-z]+/")
    foreach(_zeile ${_zeilen})
      string(REGEX REPLACE "^#include \"([a-z]+)/([^\"]*)\".*" "\\1;\\2" _ziel "${_zeile}")
      string(REPLACE ";" "/" _kopf "${_ziel}")
      vexo_bib(${_ziel} _ziel)
      if(NOT _ziel IN_LIST _erlaubt_${_bib} AND NOT _kopf IN_LIST _erlaubt_${_bib})
        string(APPEND _fehler "  ${_ordner}/${_name} (${_bib}): ${_zeile} (${_ziel})\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_fehler)
  message(FATAL_ERROR "Includes against the library chain:\n${_fehler}")
endif()
