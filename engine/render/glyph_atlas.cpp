/*
 * Rasterises glyphs with FreeType on demand and packs them into one growing bitmap. glyph_at()
 * looks in the cache, and on a miss one of the two rasterisers loads the glyph, asks place() for a
 * box and writes its pixels there. place() may grow the bitmap or empty it, so a single miss can
 * outdate boxes handed out earlier; reshape_count() and version_ report this.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"
#include "engine/render/colour_image.h"

namespace engine {

namespace {
// One counter for all atlases, so a single reading shows that some atlas changed.
std::atomic<std::uint64_t> reshapes{0};
}  // namespace

std::uint64_t GlyphAtlas::reshape_count() { return reshapes.load(); }

GlyphAtlas::GlyphAtlas(FT_FaceRec_* face, int pixel_size, Kind kind)
    : face_(face), pixel_size_(pixel_size), kind_(kind) {
    pixels_.assign(std::size_t(width_) * std::size_t(height_) * std::size_t(channels()), 0);
    if (!face_) return;
    if (kind_ == Kind::Coverage) FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixel_size_));
    const FT_Size_Metrics& m = face_->size->metrics;
    // A 100-pixel strike shown at 25 pixels gives 0.25. A face reporting no size gives 0, which
    // makes rasterise_colour leave every glyph empty.
    if (kind_ == Kind::Colour) strike_scale_ = m.y_ppem ? float(pixel_size_) / float(m.y_ppem) : 0.0f;
    // FreeType metrics are in 1/64 pixel, so 1216 means 19 pixels.
    ascender_ = float(m.ascender) / 64.0f * strike_scale_;
    descender_ = float(m.descender) / 64.0f * strike_scale_;
    line_height_ = float(m.height) / 64.0f * strike_scale_;
}

std::uint32_t GlyphAtlas::glyph_index(char32_t cp) const {
    return face_ ? std::uint32_t(FT_Get_Char_Index(face_, FT_ULong(cp))) : 0;
}

// A glyph that fails to load or fit is cached too, so it is not tried again until a restart. The
// returned reference survives later insertions but not the clear() in place().
const Glyph& GlyphAtlas::glyph_at(std::uint32_t index) {
    if (auto it = glyphs_.find(index); it != glyphs_.end()) return it->second;
    Glyph g;
    if (face_) {
        if (kind_ == Kind::Coverage) rasterise_coverage(index, g);
        else rasterise_colour(index, g);
    }
    return glyphs_.emplace(index, g).first->second;
}

void GlyphAtlas::rasterise_coverage(std::uint32_t index, Glyph& g) {
    // The face is shared between sizes: select ours before every load.
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixel_size_));
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.bearing_x = slot->bitmap_left;
    g.bearing_y = slot->bitmap_top;
    g.advance = float(slot->advance.x) / 64.0f;
    // Blank glyphs such as a space stop here with their advance set and a zero-sized box.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
    int x = 0, y = 0;
    if (!place(int(bm.width), int(bm.rows), x, y)) return;
    g.x = x;
    g.y = y;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    for (int row = 0; row < g.height; ++row)
        std::memcpy(&pixels_[std::size_t(y + row) * std::size_t(width_) + std::size_t(x)],
                    bm.buffer + std::ptrdiff_t(row) * bm.pitch, std::size_t(g.width));
    ++version_;
}

void GlyphAtlas::rasterise_colour(std::uint32_t index, Glyph& g) {
    if (!(strike_scale_ > 0.0f) || FT_Load_Glyph(face_, index, FT_LOAD_COLOR) != 0) return;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = float(slot->advance.x) / 64.0f * strike_scale_;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return;
    // Snap the scaled box to whole pixels; the picture is resampled into exactly that box.
    const float left = float(slot->bitmap_left) * strike_scale_, top = float(slot->bitmap_top) * strike_scale_;
    // Here y runs down, hence -top. At scale 0.25, a 60 x 60 bitmap with left 5 and top 50 spans x
    // 1.25 to 16.25 and y -12.5 to 2.5, so the box is 16 x 16 from (1, -13) and bearing_y is 13.
    const int x0 = int(std::floor(left)), y0 = int(std::floor(-top));
    const int x1 = int(std::ceil(left + float(bm.width) * strike_scale_));
    const int y1 = int(std::ceil(-top + float(bm.rows) * strike_scale_));
    const int w = std::max(1, x1 - x0), h = std::max(1, y1 - y0);
    int x = 0, y = 0;
    if (!place(w, h, x, y)) return;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    g.bearing_x = x0;
    g.bearing_y = -y0;
    const ColourImage picture = read_bgra(bm.buffer, int(bm.width), int(bm.rows), bm.pitch);
    resample_into(picture, strike_scale_, {left - float(x0), -top - float(y0)}, w, h,
                  &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4], std::size_t(width_) * 4);
    ++version_;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 > max_side || h + 2 > max_side) return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Boxes are kept one pixel apart: after a 10 x 12 glyph at (1, 1) the next goes to x = 12,
        // and the next shelf starts at y = 14.
        if (shelf_x_ + w + 1 > width_) {
            shelf_x_ = 1;
            shelf_y_ += shelf_h_ + 1;
            shelf_h_ = 0;
        }
        if (shelf_y_ + h + 1 <= height_) {
            x = shelf_x_;
            y = shelf_y_;
            shelf_x_ += w + 1;
            shelf_h_ = std::max(shelf_h_, h);
            return true;
        }
        if (height_ < max_side) {
            grow();
            continue;
        }
        // Full at the largest size: start over. Glyphs already handed out keep stale boxes until
        // their layout is rebuilt, which the renderer does when it sees reshape_count() change.
        log_info("glyph atlas " + std::to_string(pixel_size_) + " px full: starting over");
        // glyph_at() inserts its new glyph only after rasterising, so this cannot drop the one
        // being placed.
        glyphs_.clear();
        ++reshapes;
        std::fill(pixels_.begin(), pixels_.end(), 0);
        shelf_x_ = shelf_y_ = 1;
        shelf_h_ = 0;
        ++version_;
    }
    return false;
}

// From 256 x 256 the bitmap becomes 256 x 512, then 512 x 512. Cached pixel positions stay valid,
// but texture coordinates divided by the old size do not.
void GlyphAtlas::grow() {
    ++reshapes;
    // Width first, then height, keeping old pixels in place.
    const int new_w = width_ < height_ ? width_ * 2 : width_;
    const int new_h = width_ < height_ ? height_ : height_ * 2;
    const std::size_t c = std::size_t(channels());
    std::vector<std::uint8_t> next(std::size_t(new_w) * std::size_t(new_h) * c, 0);
    for (int row = 0; row < height_; ++row)
        std::memcpy(&next[std::size_t(row) * std::size_t(new_w) * c], &pixels_[std::size_t(row) * std::size_t(width_) * c],
                    std::size_t(width_) * c);
    pixels_ = std::move(next);
    width_ = new_w;
    height_ = new_h;
    ++version_;
}

}  // namespace engine
