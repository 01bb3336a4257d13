schoolday_bench(NAME bench_prefs_flush SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_flush.cpp DEPS engine_prefs)
