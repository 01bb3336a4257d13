schoolday_test(NAME test_game_rating DEPS schoolday_game)
