if(TARGET schoolday_app)
  schoolday_bench(NAME bench_autopilot_cost SOURCES ${CMAKE_CURRENT_LIST_DIR}/autopilot_cost.cpp DEPS schoolday_app)
endif()
