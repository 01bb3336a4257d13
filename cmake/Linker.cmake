# Links with lld where it is installed: the programs are the same, and the big sanitizer test
# programs link about three times faster than with the default linker, which on a two-core machine
# is minutes of every clean build.
option(SCHOOLDAY_LLD "Link with lld when it is installed" ON)
if(SCHOOLDAY_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(SCHOOLDAY_LLD_PROGRAM ld.lld)
  if(SCHOOLDAY_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
