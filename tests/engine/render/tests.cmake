schoolday_test(NAME test_engine_render DEPS engine_render engine_sdl GL)
