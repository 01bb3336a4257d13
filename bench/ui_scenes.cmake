schoolday_bench(NAME bench_ui_scenes SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_scenes.cpp DEPS schoolday_game)
