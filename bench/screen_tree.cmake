schoolday_bench(NAME bench_screen_tree SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_tree.cpp DEPS engine_ui)
