schoolday_test(NAME test_engine_nav DEPS engine_nav)
