schoolday_test(NAME test_engine_ui DEPS engine_ui)
