# One static library per subsystem folder, from every .cpp in it
# (main.cpp of the shell is the program's own and stays out).
set(VEXO_LIBRARIES "" CACHE INTERNAL "")

function(vexo_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  if(NOT _src)
    return()
  endif()
  add_library(${name} STATIC ${_src} ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets fmt::fmt)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  set(VEXO_LIBRARIES ${VEXO_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

function(vexo_core_target)
  string(REPLACE ";" "," _libs "${VEXO_LIBRARIES}")
  add_library(vexo_core INTERFACE)
  target_include_directories(vexo_core INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(vexo_core INTERFACE "$<LINK_GROUP:RESCAN,${_libs}>" Qt6::Widgets)
endfunction()
