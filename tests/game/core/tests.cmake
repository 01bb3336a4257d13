schoolday_test(NAME test_game_core DEPS schoolday_game)
