# schoolday_module(NAME <target> DIR <dir> DEPS <targets...> [ALONE <files...>] [DESKTOP <files...>])
# One library per folder: every .cpp in the folder (not below it) is a source. The files named
# DESKTOP are left out of the web build, whose backend (engine/backend/web) brings their part.
# Includes are rooted at SCHOOLDAY_ROOT when a project built from another folder sets it.
# A module compiles as one file (a unity build, as the test programs do): its files share most of
# their headers, so that is faster than compiling them one by one. The files named ALONE compile on
# their own, each for a reason its module.cmake gives: a file-local name that another file of the
# module also uses, or a class of its own holding a type from its anonymous namespace (which GCC
# warns about in any file but the one it compiles).
if(NOT DEFINED SCHOOLDAY_ROOT)
  set(SCHOOLDAY_ROOT ${PROJECT_SOURCE_DIR})
endif()
option(SCHOOLDAY_UNITY "Compile each engine module, the autopilot, the program's library and each test program as one file, the game in batches" ON)
function(schoolday_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;ALONE;DESKTOP" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(SCHOOLDAY_WEB)
    foreach(file ${M_DESKTOP})
      list(REMOVE_ITEM srcs ${M_DIR}/${file})
    endforeach()
  endif()
  add_library(${M_NAME} STATIC ${srcs})
  set_target_properties(${M_NAME} PROPERTIES UNITY_BUILD ${SCHOOLDAY_UNITY} UNITY_BUILD_BATCH_SIZE 0)
  foreach(file ${M_ALONE})
    set_source_files_properties(${M_DIR}/${file} TARGET_DIRECTORY ${M_NAME} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  target_include_directories(${M_NAME} PUBLIC ${SCHOOLDAY_ROOT})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE schoolday_flags)
endfunction()
