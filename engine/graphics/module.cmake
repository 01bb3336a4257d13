schoolday_module(NAME engine_graphics DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core)
