# The saved progress survives the game being killed: scripts/crash_test.sh SIGKILLs headless
# autopilot days at random moments and just after flushes and checks the store after each kill.
# The short form (40 kills, about a minute) runs with the tests; SCHOOLDAY_CRASH_FULL runs the full
# form (200 kills). The sanitizer build, many times slower, kills five times.
option(SCHOOLDAY_CRASH_FULL "Run the crash test of the saved progress in its full form (200 kills)" OFF)

if(SCHOOLDAY_CRASH_FULL)
  set(kills 200)
elseif(SCHOOLDAY_SANITIZE)
  set(kills 5)
else()
  set(kills 40)
endif()
add_test(NAME crash.saved_progress
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/crash_test.sh --kills ${kills} --game $<TARGET_FILE:schoolday>)
set_tests_properties(crash.saved_progress PROPERTIES COST 100 TIMEOUT 1800)
