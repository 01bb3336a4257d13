# Downloaded pictures are decoded by libpng and libjpeg-turbo only.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# Alone: WebRequests' state holds types from web_requests.cpp's anonymous namespace (one of them
# named Job, as picture_decode.cpp's is). The web build has no libcurl: its backend brings WebRequests.
set(net_transfer CURL::libcurl)
if(SCHOOLDAY_WEB)
  set(net_transfer)
endif()
schoolday_module(NAME engine_net DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core ${net_transfer} PNG::PNG JPEG::JPEG Threads::Threads
                 ALONE web_requests.cpp DESKTOP web_requests.cpp)
