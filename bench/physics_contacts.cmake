schoolday_bench(NAME bench_physics_contacts SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_contacts.cpp DEPS engine_physics)
