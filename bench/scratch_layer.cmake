if(TARGET engine_sdl)
  schoolday_bench(NAME bench_scratch_layer SOURCES ${CMAKE_CURRENT_LIST_DIR}/scratch_layer.cpp DEPS engine_sdl engine_render)
endif()
