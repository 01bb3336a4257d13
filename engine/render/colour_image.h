#pragma once
// Colour glyph pictures on their way from the emoji font to an atlas or a sprite: FreeType's
// premultiplied BGRA read into a premultiplied float image, glyphs composed side by side, and the
// result resampled to any size as straight-alpha RGBA8.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ColourImage {
    int width = 0, height = 0;
    std::vector<float> rgba;  // premultiplied, 0..255

    ColourImage() = default;
    ColourImage(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0.0f) {}
};

// `pitch` bytes per row; rows top first, as FT_PIXEL_MODE_BGRA bitmaps are.
ColourImage read_bgra(const unsigned char* pixels, int width, int rows, int pitch);

// Draws `src` over `dst` with its top-left at (x, y); what falls outside is cut.
void compose_over(ColourImage& dst, const ColourImage& src, int x, int y);

// Fills a w x h area of straight RGBA8 (`stride` bytes per row) with `src` scaled by `scale` and
// its top-left at `offset` in area pixels. Area pixels outside the picture are left as they are.
// Each area pixel averages enough bilinear samples to cover its footprint, so strong downscales
// stay smooth.
void resample_into(const ColourImage& src, float scale, glm::vec2 offset, int w, int h, std::uint8_t* out,
                   std::size_t stride);

}  // namespace engine
