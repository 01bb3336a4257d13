if(TARGET schoolday_app)
  schoolday_bench(NAME bench_levels SOURCES ${CMAKE_CURRENT_LIST_DIR}/levels.cpp DEPS schoolday_app)
endif()
