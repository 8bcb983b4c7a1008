# Up to two static libraries per subsystem folder, from every .cpp in it
# (main.cpp of the shell is the program's own and stays out):
#   <name>         the folder's own logic, linking only LINKS (layers below);
#   <name>_fenster its window files, linking <name>, FENSTER_LINKS and Qt Widgets.
# Which files are window files: in parameter/, communication/, analysis/
# and profiles/ every file whose name ends in "Fenster.cpp" or "fenster.cpp"
# (Meldfenster.cpp, ProfiluebertragungFenster.cpp); in platform/ the files
# Ui*.cpp (FENSTER_MUSTER). In shell/ and dialogs/ the other way round:
# the files listed in LOGIK (cmake/Logikdateien.cmake) are the logic, every
# other file is window code. A window file's name must follow the rule: its
# Qt includes do not compile in the logic library.
set(VEXO_FENSTER_MUSTER "[^/]*[Ff]enster\\.cpp$")
include(${CMAKE_CURRENT_LIST_DIR}/Logikdateien.cmake)

# Both names always exist: a library without sources is an INTERFACE one
# that passes its links on, so a folder can gain its first window file
# without changes here.
function(vexo_add name)
  if(ARGN)
    add_library(${name} STATIC ${ARGN})
    set(_scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${name} ${_scope} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${name} ${_scope} fmt::fmt)
  set_property(GLOBAL APPEND PROPERTY VEXO_BIBLIOTHEKEN ${name})
  set(_scope ${_scope} PARENT_SCOPE)
endfunction()

function(vexo_library name)
  cmake_parse_arguments(V "" "FENSTER_MUSTER" "LINKS;FENSTER_LINKS;LOGIK" ${ARGN})
  if(NOT V_FENSTER_MUSTER)
    set(V_FENSTER_MUSTER ${VEXO_FENSTER_MUSTER})
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  set(_fenster ${_src})
  if(V_LOGIK)
    set(_src "")
    foreach(_l ${V_LOGIK})
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_l})
        message(FATAL_ERROR "${name}: logic file ${_l} does not exist")
      endif()
      if(_l MATCHES "\\.cpp$")
        list(APPEND _src ${CMAKE_CURRENT_SOURCE_DIR}/${_l})
      endif()
    endforeach()
    list(REMOVE_ITEM _fenster ${_src})
  else()
    list(FILTER _fenster INCLUDE REGEX "/${V_FENSTER_MUSTER}")
    list(FILTER _src EXCLUDE REGEX "/${V_FENSTER_MUSTER}")
  endif()
  vexo_add(${name} ${_src})
  target_link_libraries(${name} ${_scope} ${V_LINKS})
  set(_fname ${name}_fenster)
  vexo_add(${_fname} ${_fenster})
  target_link_libraries(${_fname} ${_scope} ${V_FENSTER_LINKS} Qt6::Widgets ${name})
  if(_fenster)
    set_target_properties(${_fname} PROPERTIES AUTOMOC ON)
    # Window sources include the panel constants generated from resources/*.json.
    if(TARGET vexo_uir)
      add_dependencies(${_fname} vexo_uir)
    endif()
  endif()
endfunction()

# The chain is checked when the program is built: for every static library
# a program that takes all of its objects and links nothing but what the
# library itself links. A call into a library above it, or into one beside
# it that it does not link, leaves a symbol undefined and that program does
# not link. (A linker that resolves archives in any order would otherwise
# let such a call pass wherever the whole program is linked.) And the links
# of a logic library (one not named *_fenster) reach neither Qt Gui nor Qt
# Widgets, so that such a program proves its objects need neither.
function(vexo_schichten_pruefen)
  get_property(_libs GLOBAL PROPERTY VEXO_BIBLIOTHEKEN)
  foreach(_lib ${_libs})
    if(NOT _lib MATCHES "_fenster$")
      # the imported libraries its links reach (cmake/VexoBuildSpeed.cmake)
      _vexo_fremde(${_lib} _qt)
      list(FILTER _qt INCLUDE REGEX "^Qt6::(Gui|Widgets|PrintSupport|OpenGL|OpenGLWidgets)$")
      if(_qt)
        message(FATAL_ERROR "The logic library ${_lib} links ${_qt}")
      endif()
    endif()
  endforeach()
  set(_main ${PROJECT_BINARY_DIR}/vexo_schicht_main.cpp)
  file(CONFIGURE OUTPUT ${_main} CONTENT "int main() { return 0; }\n")
  foreach(_lib ${_libs})
    get_target_property(_type ${_lib} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      add_executable(${_lib}_schicht ${_main})
      target_link_libraries(${_lib}_schicht PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_lib}>")
      set_target_properties(${_lib}_schicht PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/schichten)
    endif()
  endforeach()
endfunction()
