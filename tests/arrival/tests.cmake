# The view 1 s after every arrival of the first five levels is a picture, not a wall filling it.
add_executable(largest_colour ${CMAKE_CURRENT_LIST_DIR}/largest_colour.cpp)
target_link_libraries(largest_colour PRIVATE engine_net schoolday_flags)
target_include_directories(largest_colour PRIVATE ${PROJECT_SOURCE_DIR})
if(NOT SCHOOLDAY_SANITIZE)
  add_test(NAME arrival.views
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/arrival_views.sh $<TARGET_FILE:schoolday> $<TARGET_FILE:largest_colour>
                   ${CMAKE_CURRENT_BINARY_DIR}/arrival 1 2 3 4 5)
  set_tests_properties(arrival.views PROPERTIES COST 100 TIMEOUT 900)
endif()
