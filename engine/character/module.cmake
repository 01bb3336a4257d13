schoolday_module(NAME engine_character DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core engine_input engine_camera engine_physics engine_ui engine_graphics engine_nav)
