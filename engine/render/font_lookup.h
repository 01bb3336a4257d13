#pragma once
// Where the game's fonts are: the desktop asks fontconfig (font_lookup.cpp), the web page has them
// at fixed paths in its packaged files (engine/backend/web/font_lookup_web.cpp).
#include <string>

namespace engine::font_lookup {

// Before and after the lookups; the desktop's fontconfig keeps caches in between.
void begin();
void end();
// The file of `family` ("DejaVu Sans", "Noto Color Emoji"), bold or not; empty when there is none
// of that family (never another family's file).
std::string find(const char* family, bool bold);

}  // namespace engine::font_lookup
