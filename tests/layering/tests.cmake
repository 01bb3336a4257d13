# The layering rules of rules.txt, checked by the test command: engine/, autopilot/ and game/ include
# only what the table lets them, and the autopilot's library links no game target, directly or
# through the targets it links.
set(autopilot_links "")
set(to_visit schoolday_autopilot)
while(to_visit)
  list(POP_FRONT to_visit target)
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" target "${target}")
  if(target IN_LIST autopilot_links)
    continue()
  endif()
  list(APPEND autopilot_links ${target})
  if(TARGET ${target})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libraries ${target} ${property})
      if(libraries)
        list(APPEND to_visit ${libraries})
      endif()
    endforeach()
  endif()
endwhile()
string(REPLACE ";" "," autopilot_links "${autopilot_links}")
add_test(NAME test_layering.rules
         COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DRULES=${CMAKE_CURRENT_LIST_DIR}/rules.txt
                 -DLINKS=${autopilot_links} -P ${CMAKE_CURRENT_LIST_DIR}/layering_check.cmake)

# The check bites: on a small tree where game/core includes game/school it fails, naming the include.
add_test(NAME test_layering.fails_on_an_upward_include
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/upward -DRULES=${CMAKE_CURRENT_LIST_DIR}/rules.txt
                 -P ${CMAKE_CURRENT_LIST_DIR}/layering_check.cmake)
set_tests_properties(test_layering.fails_on_an_upward_include PROPERTIES
  PASS_REGULAR_EXPRESSION "game/core/low\\.h: includes game/school/high\\.h \\(game/core is rank 0 and includes lower ranks only, game/school is rank 5\\)")
