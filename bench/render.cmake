if(TARGET engine_sdl)
  schoolday_bench(NAME bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render.cpp DEPS engine_sdl engine_render engine_anim engine_ui)
endif()
