schoolday_test(NAME test_engine_ads DEPS engine_ads)
