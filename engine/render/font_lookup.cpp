#include "engine/render/font_lookup.h"

#include <string_view>

#include <fontconfig/fontconfig.h>

namespace engine::font_lookup {

void begin() { FcInit(); }

// Lets leak checkers see fontconfig's caches freed; nothing else in the process uses it.
void end() { FcFini(); }

// fontconfig always answers with its best match, so a missing family comes back as another one:
// accept the file only if the family matches what was asked.
std::string find(const char* family, bool bold) {
    const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* got_family = nullptr;
        FcChar8* file = nullptr;
        int got_weight = 0;
        if (FcPatternGetString(match, FC_FAMILY, 0, &got_family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(got_family)) == family) {
            FcPatternGetInteger(match, FC_WEIGHT, 0, &got_weight);
            if (weight < FC_WEIGHT_BOLD || got_weight >= FC_WEIGHT_BOLD) path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace engine::font_lookup
