find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
schoolday_module(NAME engine_render DIR ${CMAKE_CURRENT_LIST_DIR}
                 DEPS engine_core engine_camera engine_graphics Freetype::Freetype Fontconfig::Fontconfig
                      PkgConfig::HARFBUZZ)
