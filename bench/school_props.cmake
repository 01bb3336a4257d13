schoolday_bench(NAME bench_school_props SOURCES ${CMAKE_CURRENT_LIST_DIR}/school_props.cpp DEPS schoolday_game)
