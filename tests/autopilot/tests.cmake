schoolday_test(NAME test_autopilot DEPS schoolday_autopilot schoolday_game)

# The autopilot sees the game only through the screen: no file under autopilot/ includes a game
# header, and its library links no game target, directly or through the targets it links.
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
add_test(NAME test_autopilot.layering
         COMMAND ${CMAKE_COMMAND} -DSOURCES=${PROJECT_SOURCE_DIR}/autopilot -DLINKS=${autopilot_links}
                 -P ${CMAKE_CURRENT_LIST_DIR}/layering_check.cmake)
