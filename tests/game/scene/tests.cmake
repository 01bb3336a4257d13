schoolday_test(NAME test_game_scene DEPS schoolday_game)
