schoolday_module(NAME engine_camera DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core)
