#pragma once
// Glyphs of one face at one pixel size, by glyph index, packed on shelves into one bitmap: coverage
// (one byte a pixel) for outline fonts, straight-alpha RGBA for the colour-emoji font, whose single
// bitmap strike is scaled to the atlas's size. Glyphs are rasterised on first use; version()
// changes whenever pixels change so a GPU copy knows to re-upload. When the bitmap is full it grows
// (up to max_side), then starts over empty.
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
    enum class Kind { Coverage, Colour };
    static constexpr int initial_side = 256;
    static constexpr int max_side = 2048;

    // A Colour atlas needs the face's bitmap strike selected already (FT_Select_Size).
    GlyphAtlas(FT_FaceRec_* face, int pixel_size, Kind kind = Kind::Coverage);

    Kind kind() const { return kind_; }
    int channels() const { return kind_ == Kind::Colour ? 4 : 1; }
    int pixel_size() const { return pixel_size_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline
    float line_height() const { return line_height_; }

    // Rasterises on first use. Index 0 is the face's missing-glyph picture.
    const Glyph& glyph_at(std::uint32_t glyph_index);
    // The glyph index of a code point in this face; 0 when the face lacks it.
    std::uint32_t glyph_index(char32_t code_point) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * channels() bytes, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint32_t version() const { return version_; }
    // Counts every resize or restart of any atlas: glyph boxes handed out before one are stale.
    static std::uint64_t reshape_count();
    std::size_t glyph_count() const { return glyphs_.size(); }

private:
    bool place(int w, int h, int& x, int& y);
    void grow();
    void rasterise_coverage(std::uint32_t index, Glyph& g);
    void rasterise_colour(std::uint32_t index, Glyph& g);

    FT_FaceRec_* face_;
    int pixel_size_;
    Kind kind_;
    float strike_scale_ = 1.0f;  // Colour: atlas pixels per strike pixel
    float ascender_ = 0.0f, descender_ = 0.0f, line_height_ = 0.0f;
    int width_ = initial_side, height_ = initial_side;
    std::vector<std::uint8_t> pixels_;
    int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
    std::uint32_t version_ = 1;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

}  // namespace engine
