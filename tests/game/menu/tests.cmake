schoolday_test(NAME test_game_menu DEPS schoolday_game)
