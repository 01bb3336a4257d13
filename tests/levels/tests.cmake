# Every level played to its end by the autopilot, headless, one program run per test so that ctest
# runs them side by side. Each level gets its own character and seed; SCHOOLDAY_LEVEL_SWEEP plays
# every level with every character and three seeds (300 runs). The sanitizer build, many times slower,
# plays two levels that between them hold every outdoor errand and most lessons.
option(SCHOOLDAY_LEVEL_SWEEP "Play every level with every character and three seeds as tests" OFF)

function(schoolday_level_test level character seed)
  set(name "levels.level_${level}")
  if(SCHOOLDAY_LEVEL_SWEEP)
    set(name "levels.level_${level}.character_${character}.seed_${seed}")
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/play_level.sh $<TARGET_FILE:schoolday> ${level} ${character} ${seed})
  # Long runs first, so that a parallel ctest does not end waiting on one of them.
  set_tests_properties(${name} PROPERTIES COST 100 TIMEOUT 900)
endfunction()

if(SCHOOLDAY_SANITIZE)
  set(levels 5 13)
else()
  set(levels 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20)
endif()
foreach(level ${levels})
  if(SCHOOLDAY_LEVEL_SWEEP)
    foreach(character 0 1 2 3 4)
      foreach(seed 1 2 3)
        schoolday_level_test(${level} ${character} ${seed})
      endforeach()
    endforeach()
  else()
    math(EXPR character "(${level} - 1) % 5")
    math(EXPR seed "${level} * 7 + 1")
    schoolday_level_test(${level} ${character} ${seed})
  endif()
endforeach()
