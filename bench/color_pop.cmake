schoolday_bench(NAME bench_color_pop SOURCES ${CMAKE_CURRENT_LIST_DIR}/color_pop.cpp DEPS schoolday_game)
