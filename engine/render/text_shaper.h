#pragma once
// Shapes one line of text with HarfBuzz, in runs per font: the text face for letters, the
// colour-emoji font for what emoji_code_points() marks, so a zero-width-joiner sequence becomes
// the one picture the font has for it. A stretch that the chosen font lacks (glyph id 0) is shaped
// again with the other font; if neither has it, the text face's missing-glyph box stands in.
// Results are in ems (multiply by the pixel size): shaping is done at the fonts' design units,
// without hinting, so one result serves every size. Lines are cached per text and style.
// Left to right only. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class FontStyle { Regular, Bold };
enum class GlyphFont : std::uint8_t { Text, Emoji };

struct ShapedGlyph {
    std::uint32_t id = 0;       // glyph index in its font; 0 only when no font has it
    GlyphFont font = GlyphFont::Text;
    std::uint32_t cluster = 0;  // index in the line of the first code point it draws
    float advance = 0.0f;       // ems
    glm::vec2 offset{0.0f};     // ems from the pen, y up
};

class TextShaper {
public:
    // Font file paths; an empty or unreadable path leaves that font out.
    TextShaper(const std::string& regular, const std::string& bold, const std::string& emoji);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    bool has_emoji_font() const;
    // The glyphs of `line` (no line breaks in it) in logical order. The reference is valid until
    // the next call.
    const std::vector<ShapedGlyph>& shape(std::u32string_view line, FontStyle style);
    // `text` shaped with the emoji font alone, no fallback: id 0 where it lacks a glyph.
    std::vector<ShapedGlyph> shape_emoji(std::u32string_view text);
    std::size_t cached_lines() const { return cache_.size(); }

    static constexpr std::size_t max_cached_lines = 4096;  // then the cache starts over

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> cache_;
    std::u32string key_;
};

}  // namespace engine
