schoolday_test(NAME test_engine_audio DEPS engine_audio)
