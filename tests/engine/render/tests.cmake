schoolday_test(NAME test_engine_render DEPS engine_render engine_sdl engine_ui engine_ads engine_anim GL)
