schoolday_bench(NAME bench_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/start.cpp DEPS schoolday_app)
