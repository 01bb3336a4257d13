schoolday_test(NAME test_game_school DEPS schoolday_game)
# A whole day played headless: every sentence it shows is said.
add_test(NAME test_game_school.spoken_day COMMAND ${CMAKE_CURRENT_LIST_DIR}/spoken_day.sh $<TARGET_FILE:schoolday>)
set_tests_properties(test_game_school.spoken_day PROPERTIES TIMEOUT 300)
# A child who never moves is reminded of the errand and shown the hand.
add_test(NAME test_game_school.idle_help COMMAND ${CMAKE_CURRENT_LIST_DIR}/idle_help.sh $<TARGET_FILE:schoolday>)
set_tests_properties(test_game_school.idle_help PROPERTIES TIMEOUT 120)
