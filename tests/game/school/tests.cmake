schoolday_test(NAME test_game_school DEPS schoolday_game)
# A whole day played headless: every sentence it shows is said.
add_test(NAME test_game_school.spoken_day COMMAND ${CMAKE_CURRENT_LIST_DIR}/spoken_day.sh $<TARGET_FILE:schoolday>)
set_tests_properties(test_game_school.spoken_day PROPERTIES TIMEOUT 300)
