schoolday_test(NAME test_game_props DEPS schoolday_game)
