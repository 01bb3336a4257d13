#pragma once
// Which code points of a line the colour-emoji font draws: pictographs shown as pictures by
// default, any character asking for a picture (followed by VS16 U+FE0F, a keycap mark or a skin
// tone), and everything joined to them in one sequence (ZWJ and the code point after it, variation
// selectors, skin tones, tag characters). VS15 (U+FE0E) after a pictograph asks for text instead.
// Pure code-point rules: whether a font really has the glyph is decided when shaping.
#include <string_view>
#include <vector>

namespace engine {

// Emoji_Presentation: drawn as a picture without a selector.
bool has_emoji_presentation(char32_t cp);

// One flag per code point of `line`: true where the emoji font should draw it.
std::vector<bool> emoji_code_points(std::u32string_view line);

}  // namespace engine
