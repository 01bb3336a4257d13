# The standard library, glm and googletest headers, parsed once per build instead of once per file:
# nearly every file includes them, and parsing them is about a third of compiling one of our files.
# There are two precompiled headers, one for the engine, the game and the programs and one with
# googletest for the test programs; every target built with schoolday_flags reuses one of them.
# Only third-party headers go in, so an edit to one of our headers rebuilds what it did before.
# schoolday_precompile() is called once every target exists.
#
# A compiler cache (CMAKE_CXX_COMPILER_LAUNCHER) declines to cache a file compiled with a precompiled
# header unless it is told to be sloppy, and a cache hit is faster still, so then the default is off.
set(schoolday_pch_default ON)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(schoolday_pch_default OFF)
endif()
option(SCHOOLDAY_PCH "Precompile the standard library, glm and googletest headers" ${schoolday_pch_default})

set(schoolday_pch_headers
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <functional> <limits> <map> <memory> <numbers> <optional> <set> <span> <string> <string_view>
    <unordered_map> <utility> <variant> <vector> <glm/glm.hpp>)

# schoolday_pch_donor(<target> <headers...>): an empty library that compiles the header.
function(schoolday_pch_donor name)
  file(WRITE ${PROJECT_BINARY_DIR}/${name}.cpp "// Compiles the precompiled header that other targets reuse.\n")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE glm::glm schoolday_flags)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# The targets of a directory and those below it.
function(schoolday_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    schoolday_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(schoolday_precompile)
  if(NOT SCHOOLDAY_PCH)
    return()
  endif()
  schoolday_pch_donor(schoolday_pch ${schoolday_pch_headers})
  set(test_donor "")
  if(TARGET GTest::gtest)
    schoolday_pch_donor(schoolday_pch_test ${schoolday_pch_headers} <gtest/gtest.h>)
    target_link_libraries(schoolday_pch_test PRIVATE GTest::gtest)
    set(test_donor schoolday_pch_test)
  endif()
  schoolday_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR NOT "schoolday_flags" IN_LIST links
       OR target MATCHES "^schoolday_pch")
      continue()
    endif()
    # A test program is one that links googletest, directly or through the test support library.
    if(test_donor AND ("test_support" IN_LIST links OR "GTest::gtest" IN_LIST links OR "GTest::gtest_main" IN_LIST links))
      target_precompile_headers(${target} REUSE_FROM ${test_donor})
    else()
      target_precompile_headers(${target} REUSE_FROM schoolday_pch)
    endif()
  endforeach()
endfunction()
