schoolday_test(NAME test_game_ads DEPS schoolday_game)
