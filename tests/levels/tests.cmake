# Every level played to its end by the autopilot, headless, one program run per test so that ctest
# runs them side by side. Each level gets its own character and seed; SCHOOLDAY_LEVEL_SWEEP plays
# every level with every character and three seeds (300 runs). The sanitizer build, many times slower,
# plays two levels that between them hold every outdoor errand and most lessons.
#
# Every level is also played at 30 and at 20 frames a second (levels.step_1_30.level_N,
# levels.step_1_20.level_N), as a tablet or a browser shows it: the day must not depend on the frame
# step. The sanitizer build plays one of its levels at each.
#
# The novice and the tapper (--player) play all twenty levels with character 0 and each seed of
# SCHOOLDAY_WALKER_SEEDS (1 to 3), one test a player and seed, the levels one after the other
# (levels.novice.seed_1, levels.tapper.seed_1, ...): about 17 s a test on one core. Not in the
# sanitizer build, whose tests of those players are the autopilot's own.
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

# STEP is a fraction "1/N": the test is named step_1_N.
function(schoolday_level_step_test level character seed step)
  string(REPLACE "/" "_" step_name "${step}")
  set(name "levels.step_${step_name}.level_${level}")
  add_test(NAME ${name}
           COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/play_level.sh $<TARGET_FILE:schoolday> ${level} ${character} ${seed} ${step})
  set_tests_properties(${name} PROPERTIES COST 100 TIMEOUT 900)
endfunction()

if(SCHOOLDAY_SANITIZE)
  set(levels 5 13)
else()
  set(levels 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20)
endif()
foreach(level ${levels})
  math(EXPR character "(${level} - 1) % 5")
  math(EXPR seed "${level} * 7 + 1")
  if(NOT SCHOOLDAY_SANITIZE OR level EQUAL 5)
    schoolday_level_step_test(${level} ${character} ${seed} 1/30)
  endif()
  if(NOT SCHOOLDAY_SANITIZE OR level EQUAL 13)
    schoolday_level_step_test(${level} ${character} ${seed} 1/20)
  endif()
  if(SCHOOLDAY_LEVEL_SWEEP)
    foreach(character 0 1 2 3 4)
      foreach(seed 1 2 3)
        schoolday_level_test(${level} ${character} ${seed})
      endforeach()
    endforeach()
  else()
    schoolday_level_test(${level} ${character} ${seed})
  endif()
endforeach()

# The speech check that every level run makes (check_speech.py), on small transcripts of its faults.
add_test(NAME levels.check_speech COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_speech_test.sh)

set(SCHOOLDAY_WALKER_SEEDS "1;2;3" CACHE STRING "Seeds the novice and the tapper play every level with")
if(NOT SCHOOLDAY_SANITIZE)
  foreach(player novice tapper)
    foreach(seed ${SCHOOLDAY_WALKER_SEEDS})
      set(name "levels.${player}.seed_${seed}")
      add_test(NAME ${name}
               COMMAND ${CMAKE_CURRENT_LIST_DIR}/play_levels.sh $<TARGET_FILE:schoolday> ${player} ${seed} 1)
      # Twenty levels one after the other, a long test started first; ctest runs the six side by
      # side with the rest, so no core waits for the last level of another's pair.
      set_tests_properties(${name} PROPERTIES COST 1000 TIMEOUT 1800)
    endforeach()
  endforeach()
endif()
