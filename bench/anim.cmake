schoolday_bench(NAME bench_anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/anim.cpp DEPS engine_anim)
