# The road from a fresh install's start reaches the same end under every ad network mode. Three
# whole roads are too long for the sanitizer build, whose ad tests run the same flows one by one.
if(NOT SCHOOLDAY_SANITIZE)
  add_test(NAME ad_modes.same_road COMMAND ${CMAKE_CURRENT_LIST_DIR}/same_road.sh $<TARGET_FILE:schoolday> 1)
  set_tests_properties(ad_modes.same_road PROPERTIES COST 90 TIMEOUT 900)
endif()
