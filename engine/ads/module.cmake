schoolday_module(NAME engine_ads DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core engine_input engine_ui engine_platform)
