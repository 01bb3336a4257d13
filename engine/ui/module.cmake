schoolday_module(NAME engine_ui DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core engine_input engine_camera engine_graphics)
