schoolday_bench(NAME bench_core_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_frame.cpp DEPS engine_core)
