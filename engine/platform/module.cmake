schoolday_module(NAME engine_platform DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core)
