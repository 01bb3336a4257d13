schoolday_module(NAME engine_headless DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core)
