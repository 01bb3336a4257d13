schoolday_test(NAME test_engine_prefs DEPS engine_prefs SQLite::SQLite3)
