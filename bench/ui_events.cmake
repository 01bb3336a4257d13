schoolday_bench(NAME bench_ui_events SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_events.cpp DEPS engine_ui)
