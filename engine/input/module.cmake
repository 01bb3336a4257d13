schoolday_module(NAME engine_input DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core)
