# The headless game against promotion servers that misbehave, one case per test, each compared with
# one run without a server (the fixture). The sanitizer build, many times slower, plays the cases that
# reach the picture decoder and the list's parsing; its quarantine keeps freed pictures for a while,
# so there the budget only catches gross growth.
set(hostile_dir ${CMAKE_CURRENT_LIST_DIR})
set(hostile_baseline ${CMAKE_CURRENT_BINARY_DIR}/hostile_server_baseline_kb)
if(SCHOOLDAY_SANITIZE)
  set(hostile_cases huge odd inject cut)
  set(hostile_budget_mb 150)
else()
  set(hostile_cases huge many odd inject drip drip_settings redirect cut status_500 pictures_500 big_text)
  set(hostile_budget_mb 50)
endif()

add_test(NAME hostile_server.baseline
         COMMAND ${hostile_dir}/run_case.sh $<TARGET_FILE:schoolday> baseline ${hostile_baseline} ${hostile_budget_mb})
set_tests_properties(hostile_server.baseline PROPERTIES FIXTURES_SETUP hostile_baseline TIMEOUT 300)
foreach(case ${hostile_cases})
  add_test(NAME hostile_server.${case}
           COMMAND ${hostile_dir}/run_case.sh $<TARGET_FILE:schoolday> ${case} ${hostile_baseline} ${hostile_budget_mb})
  set_tests_properties(hostile_server.${case} PROPERTIES FIXTURES_REQUIRED hostile_baseline TIMEOUT 300 COST 50)
endforeach()
