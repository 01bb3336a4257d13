schoolday_bench(NAME bench_text_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_layout.cpp DEPS engine_render)
