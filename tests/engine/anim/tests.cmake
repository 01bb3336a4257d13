schoolday_test(NAME test_engine_anim DEPS engine_anim)
