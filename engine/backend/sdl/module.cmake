find_package(SDL2 REQUIRED CONFIG)
schoolday_module(NAME engine_sdl DIR ${CMAKE_CURRENT_LIST_DIR}
                 DEPS engine_render engine_ads engine_input engine_audio engine_platform SDL2::SDL2 PkgConfig::STB)
