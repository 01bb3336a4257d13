schoolday_test(NAME test_app DEPS schoolday_app GL)
# Runs of the program itself: a second copy on one data directory.
add_test(NAME app.two_copies_on_one_data_dir COMMAND ${CMAKE_CURRENT_LIST_DIR}/two_copies.sh $<TARGET_FILE:schoolday>)
set_tests_properties(app.two_copies_on_one_data_dir PROPERTIES TIMEOUT 300 COST 300)  # half a minute under the sanitizers
