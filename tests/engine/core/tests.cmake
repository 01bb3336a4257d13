schoolday_test(NAME test_engine_core DEPS engine_core)
