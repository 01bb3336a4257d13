schoolday_module(NAME engine_net DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core CURL::libcurl PkgConfig::STB Threads::Threads)
