schoolday_test(NAME test_support_dirs DEPS engine_prefs)
