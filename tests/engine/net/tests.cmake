# Debian's cpp-httplib is a compiled library; its pkg-config flags select the matching build.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# stb writes the test pictures; libpng and libjpeg (through engine_net) write those stb cannot.
schoolday_test(NAME test_engine_net DEPS engine_net PkgConfig::HTTPLIB PkgConfig::STB Threads::Threads)
