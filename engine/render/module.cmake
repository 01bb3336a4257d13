find_package(Freetype REQUIRED)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
# The desktop asks fontconfig for the fonts' files; the web page has them at fixed paths (its backend).
set(font_lookup)
if(NOT SCHOOLDAY_WEB)
  find_package(Fontconfig REQUIRED)
  set(font_lookup Fontconfig::Fontconfig)
endif()
# Alone: blob_shadow_draw.cpp and scratch_draw.cpp name their shaders as quad_batch.cpp does;
# TextShaper's fonts hold a type from text_shaper.cpp's anonymous namespace.
schoolday_module(NAME engine_render DIR ${CMAKE_CURRENT_LIST_DIR}
                 DEPS engine_core engine_camera engine_graphics Freetype::Freetype ${font_lookup}
                      PkgConfig::HARFBUZZ
                 ALONE blob_shadow_draw.cpp scratch_draw.cpp text_shaper.cpp DESKTOP font_lookup.cpp)
