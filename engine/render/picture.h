#pragma once
// Named pictures resolved on the CPU, usable headless: "emoji:<utf8>" from the colour-emoji font
// (a zero-width-joiner sequence such as "🧑‍🍳" is one picture), "text:<utf8>" as white letters
// (tinted by whoever draws them) with any emoji in it in colour.
#include <string>
#include <string_view>

#include "engine/core/sprite.h"
#include "engine/render/bitmap.h"

namespace engine {

inline constexpr int default_emoji_size = 128;

// A named sprite the renderer draws from the emoji font, e.g. emoji_sprite("🍎").
SpriteRef emoji_sprite(std::string_view utf8);
SpriteRef text_sprite(std::string_view utf8);

// The emoji, or emoji side by side, scaled into a size x size square; empty if the font or the
// glyphs are missing.
Bitmap rasterize_emoji(std::string_view utf8, int size = default_emoji_size);

// A named sprite's picture: "emoji:" at `size`, "text:" at `size` pixels per line. Empty (with an
// error logged) for an unknown prefix or a picture that cannot be made.
Bitmap rasterize_named_sprite(std::string_view name, int size = default_emoji_size);

// A sprite with pixels, copied to a Bitmap; empty when it has none or the data is short.
Bitmap bitmap_from_sprite(const Sprite& sprite);

}  // namespace engine
