schoolday_bench(NAME bench_nav SOURCES ${CMAKE_CURRENT_LIST_DIR}/nav.cpp DEPS engine_nav)
