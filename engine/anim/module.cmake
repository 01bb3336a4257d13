schoolday_module(NAME engine_anim DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core engine_graphics)
