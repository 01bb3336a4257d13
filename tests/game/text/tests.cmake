schoolday_test(NAME test_game_text DEPS schoolday_game)
