# What keeps a cold build short on a small machine: a compiler cache that
# serves any clone of the tree, a fast linker, libraries compiled in unity
# batches, and precompiled headers for the standard library, fmt, Qt and
# GoogleTest. vexo_speed_up() applies the last two to every target once all
# exist, whatever the folders define.

# Unity batches are on in the sanitizers' tree (scripts/build.sh); the plain
# tree, a developer's, compiles file by file, so an edit recompiles one file
# and a header a file forgot fails there. Sources whose file-local names
# clash are listed in cmake/VexoUnityAusnahmen.cmake.
option(VEXO_UNITY "Compile each library in batches of its sources" OFF)
set(VEXO_UNITY_BATCH 16 CACHE STRING "Sources per unity batch (16: measured against 8 and single files)")
option(VEXO_PCH "Precompiled headers for the libraries and the tests" ON)
option(VEXO_WERROR "Fail the build on a compiler warning (scripts/build.sh sets it)" OFF)
# Test programs without debug info: a failing expectation names its file
# and line without it, and a crash is traced in the sanitizers' tree; a
# test file then compiles in about a quarter less time (the plain tree).
option(VEXO_TEST_G0 "Compile the test programs without debug info" OFF)

# The cache key must not hold the clone's folder, so that a fresh clone
# hits what another checkout on the machine compiled; debug info names
# paths relative to the tree for the same reason.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CCACHE_PROGRAM})
  add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()

# mold, else lld, else the system linker.
include(CheckLinkerFlag)
foreach(_ld mold lld)
  check_linker_flag(CXX -fuse-ld=${_ld} VEXO_HAS_LD_${_ld})
  if(VEXO_HAS_LD_${_ld})
    add_link_options(-fuse-ld=${_ld})
    break()
  endif()
endforeach()

if(VEXO_WERROR)
  add_compile_options(-Werror)
endif()

# Named through the include path, not by the clone's folder: the generated
# header that includes them is compiled, and would otherwise differ between
# clones.
set(VEXO_PCH_HEADER "<cmake/pch/vexo_pch.h>")
set(VEXO_TEST_PCH_HEADER "<cmake/pch/vexo_test_pch.h>")

function(_vexo_targets_in dir out)
  get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_s ${_subs})
    _vexo_targets_in(${_s} _more)
    list(APPEND _t ${_more})
  endforeach()
  set(${out} ${_t} PARENT_SCOPE)
endfunction()

# Sources whose file-local names clash with another file's of the same
# library are compiled alone (cmake/VexoUnityAusnahmen.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/VexoUnityAusnahmen.cmake)
function(_vexo_unity_ausnahmen target)
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_ort ${target} SOURCE_DIR)
  foreach(_s ${_srcs})
    get_filename_component(_s ${_s} ABSOLUTE BASE_DIR ${_ort})
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_s})
    if(_rel IN_LIST VEXO_UNITY_AUSNAHMEN)
      set_source_files_properties(${_s} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The imported libraries whose usage requirements reach a target's compile
# line (Qt, fmt, GoogleTest...), through whatever it links.
function(_vexo_fremde target out)
  set(_offen ${target})
  set(_gesehen "")
  set(_fremd "")
  while(_offen)
    list(POP_FRONT _offen _t)
    if(_t MATCHES "\\$<" OR _t IN_LIST _gesehen OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _gesehen ${_t})
    get_target_property(_echt ${_t} ALIASED_TARGET)
    if(_echt)
      list(APPEND _offen ${_echt})
      continue()
    endif()
    get_target_property(_importiert ${_t} IMPORTED)
    if(_importiert)
      list(APPEND _fremd ${_t})
    endif()
    get_target_property(_typ ${_t} TYPE)
    foreach(_p INTERFACE_LINK_LIBRARIES LINK_LIBRARIES)
      if(_p STREQUAL "LINK_LIBRARIES" AND (_importiert OR _typ STREQUAL "INTERFACE_LIBRARY"))
        continue()
      endif()
      get_target_property(_l ${_t} ${_p})
      if(_l)
        list(APPEND _offen ${_l})
      endif()
    endforeach()
  endwhile()
  list(SORT _fremd)
  list(REMOVE_DUPLICATES _fremd)
  set(${out} "${_fremd}" PARENT_SCOPE)
endfunction()

# Libraries: unity batches and a precompiled header; test programs: their
# own header (with GoogleTest). A header is only reusable where the compile
# flags match, so one is built per set of imported libraries that reach the
# compile line (and, for tests, per set of linked libraries), and every
# target of the set reuses it. In unity batches the
# header is parsed once per batch anyway: thirteen copies of it cost more
# than the batches gain from them.
# Each key's header is built by a target of its own, with the first
# target's libraries, options and definitions and an empty source: a
# target that reuses a header waits for the whole target that built it,
# and a library or a bundle of tests would hold every other one back.
macro(_vexo_pch_teilen target key header)
  if(NOT DEFINED _host_${key})
    string(SUBSTRING ${key} 0 8 _kurz)
    set(_host_${key} vexo_pch_${_kurz})
    add_library(${_host_${key}} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/leer.cpp)
    foreach(_p LINK_LIBRARIES INCLUDE_DIRECTORIES COMPILE_OPTIONS COMPILE_DEFINITIONS)
      get_target_property(_w ${target} ${_p})
      if(_w)
        set_property(TARGET ${_host_${key}} PROPERTY ${_p} "${_w}")
      endif()
    endforeach()
    target_precompile_headers(${_host_${key}} PRIVATE ${header})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_host_${key}})
endmacro()

function(vexo_speed_up)
  _vexo_targets_in(${PROJECT_SOURCE_DIR} _all)
  set(_hosts "")
  foreach(_t ${_all})
    get_target_property(_type ${_t} TYPE)
    get_target_property(_dir ${_t} SOURCE_DIR)
    if(_type STREQUAL "STATIC_LIBRARY" AND NOT _dir MATCHES "/fuzz$")
      if(VEXO_UNITY)
        set_target_properties(${_t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VEXO_UNITY_BATCH})
        _vexo_unity_ausnahmen(${_t})
        # In a batch every source is an included file, so GCC's warning on a
        # header's types using a file's anonymous namespace would fire.
        target_compile_options(${_t} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
      endif()
      # The tests' and benchmarks' libraries are one to three batches each:
      # a header of their own would cost more than it saves.
      if(VEXO_PCH AND NOT _dir MATCHES "/(tests|bench)$")
        _vexo_fremde(${_t} _fremd)
        get_target_property(_defs ${_t} COMPILE_DEFINITIONS)
        string(MD5 _key "lib ${_fremd} ${_defs}")
        _vexo_pch_teilen(${_t} ${_key} ${VEXO_PCH_HEADER})
      endif()
      # A library's sources may include the generated panel constants.
      if(TARGET vexo_uir)
        add_dependencies(${_t} vexo_uir)
      endif()
    elseif(_type STREQUAL "EXECUTABLE" AND _t MATCHES "_tests?$")
      if(VEXO_TEST_G0)
        target_compile_options(${_t} PRIVATE -g0)
      endif()
      if(NOT VEXO_PCH)
        continue()
      endif()
      get_target_property(_libs ${_t} LINK_LIBRARIES)
      string(MD5 _key "${_libs}")
      _vexo_pch_teilen(${_t} ${_key} ${VEXO_TEST_PCH_HEADER})
    endif()
  endforeach()
endfunction()
