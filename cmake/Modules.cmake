# schoolday_module(NAME <target> DIR <dir> DEPS <targets...>)
# One library per folder: every .cpp in the folder (not below it) is a source.
function(schoolday_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${M_NAME} STATIC ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE schoolday_flags)
endfunction()
