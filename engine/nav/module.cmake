schoolday_module(NAME engine_nav DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core recast_detour)
