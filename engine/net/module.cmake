# Downloaded pictures are decoded by libpng and libjpeg-turbo only.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
schoolday_module(NAME engine_net DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core CURL::libcurl PNG::PNG JPEG::JPEG Threads::Threads)
