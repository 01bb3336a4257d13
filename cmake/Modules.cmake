# schoolday_module(NAME <target> DIR <dir> DEPS <targets...>)
# One library per folder: every .cpp in the folder (not below it) is a source.
# Includes are rooted at SCHOOLDAY_ROOT when a project built from another folder sets it.
if(NOT DEFINED SCHOOLDAY_ROOT)
  set(SCHOOLDAY_ROOT ${PROJECT_SOURCE_DIR})
endif()
function(schoolday_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${M_NAME} STATIC ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${SCHOOLDAY_ROOT})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE schoolday_flags)
endfunction()
