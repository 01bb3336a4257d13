# Debian's cpp-httplib is a compiled library; its pkg-config flags select the matching build.
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
schoolday_test(NAME test_game_promo DEPS schoolday_game PkgConfig::HTTPLIB PkgConfig::STB Threads::Threads)
