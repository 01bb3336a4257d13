schoolday_test(NAME test_game_school DEPS schoolday_game)
