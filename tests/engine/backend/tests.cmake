schoolday_test(NAME test_engine_sdl DEPS engine_sdl engine_ui engine_character GL)
