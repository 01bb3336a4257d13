// The page carries the game's fonts in its packaged files, at the paths scripts/web.sh gives them.
#include <string>
#include <string_view>

#include "engine/render/font_lookup.h"

namespace engine::font_lookup {

void begin() {}
void end() {}

std::string find(const char* family, bool bold) {
    const std::string_view f = family;
    if (f == "DejaVu Sans") return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
    if (f == "Noto Color Emoji" && !bold) return "/fonts/NotoColorEmoji.ttf";
    return {};
}

}  // namespace engine::font_lookup
