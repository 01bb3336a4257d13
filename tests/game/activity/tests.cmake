# The catalogue names the autopilot player of each lesson and errand: its test asks the autopilot.
schoolday_test(NAME test_game_activity DEPS schoolday_game schoolday_autopilot)
