#pragma once
// Glyphs of one face at one pixel size, packed on shelves into a single-channel coverage bitmap.
// Glyphs are rasterised on first use; version() changes whenever pixels change so a GPU copy knows
// to re-upload. When the bitmap is full it grows (up to max_side), then starts over empty.
#include <cstdint>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace engine {

struct Glyph {
    int x = 0, y = 0;          // top-left in the atlas
    int width = 0, height = 0;
    int bearing_x = 0;         // pen to the bitmap's left edge
    int bearing_y = 0;         // baseline up to the bitmap's top edge
    float advance = 0.0f;      // pen advance in pixels
};

class GlyphAtlas {
public:
    static constexpr int initial_side = 256;
    static constexpr int max_side = 2048;

    GlyphAtlas(FT_FaceRec_* face, int pixel_size);

    int pixel_size() const { return pixel_size_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline
    float line_height() const { return line_height_; }

    // Rasterises on first use. A code point the face lacks gets the face's missing-glyph box.
    const Glyph& glyph(char32_t code_point);
    float kerning(char32_t left, char32_t right) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint32_t version() const { return version_; }
    // Counts every resize or restart of any atlas: glyph boxes handed out before one are stale.
    static std::uint64_t reshape_count();
    std::size_t glyph_count() const { return glyphs_.size(); }

private:
    bool place(int w, int h, int& x, int& y);
    void grow();

    FT_FaceRec_* face_;
    int pixel_size_;
    float ascender_ = 0.0f, descender_ = 0.0f, line_height_ = 0.0f;
    bool has_kerning_ = false;
    int width_ = initial_side, height_ = initial_side;
    std::vector<std::uint8_t> pixels_;
    int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
    std::uint32_t version_ = 1;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
