# The road from a fresh install's start reaches the same end under every ad network mode.
add_test(NAME ad_modes.same_road COMMAND ${CMAKE_CURRENT_LIST_DIR}/same_road.sh $<TARGET_FILE:schoolday> 1)
set_tests_properties(ad_modes.same_road PROPERTIES COST 90 TIMEOUT 900)
