schoolday_module(NAME engine_audio DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core Threads::Threads)
