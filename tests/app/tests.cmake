schoolday_test(NAME test_app DEPS schoolday_app GL)
