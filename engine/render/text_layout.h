#pragma once
// Lays UTF-8 text out in a box: each line shaped (text face and colour-emoji runs), line breaks at
// '\n', word wrap at spaces when a width is given, horizontal and vertical alignment. Emoji sit on
// the baseline at the text's size and come from the colour atlas. Positions are pixels from the
// box's top-left, y down.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/font_library.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float pixel_size = 32.0f;
    FontStyle style = FontStyle::Regular;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign vertical_align = TextVerticalAlign::Top;
    float line_spacing = 1.0f;  // times the font's line height
    bool wrap = true;           // only when the box has a width

    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    glm::vec2 position{0.0f};  // top-left of the glyph's bitmap
    glm::vec2 size{0.0f};
    glm::vec2 uv0{0.0f}, uv1{0.0f};  // in its atlas, (0,0) top-left
    bool colour = false;             // from colour_atlas (RGBA, drawn untinted) instead of atlas
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};  // of the text block itself
    int line_count = 0;
    GlyphAtlas* atlas = nullptr;         // coverage glyphs
    GlyphAtlas* colour_atlas = nullptr;  // set when there are colour glyphs
};

// `box` 0 in a dimension means unbounded (no wrap, no alignment in that direction).
TextLayout layout_text(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, glm::vec2 box = {0, 0});

// Width and height of the laid-out block; `max_width` > 0 wraps.
glm::vec2 measure_text(FontLibrary& fonts, std::string_view utf8, float pixel_size,
                       FontStyle style = FontStyle::Regular, float max_width = 0.0f);

// The laid-out block, tight (plus one pixel of margin): white letters whose alpha is the coverage,
// emoji in their colours over them.
Bitmap rasterize_text(FontLibrary& fonts, std::string_view utf8, float pixel_size,
                      FontStyle style = FontStyle::Regular);

}  // namespace engine
