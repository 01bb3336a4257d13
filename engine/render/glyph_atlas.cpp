#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> reshapes{0};
}  // namespace

std::uint64_t GlyphAtlas::reshape_count() { return reshapes.load(); }


GlyphAtlas::GlyphAtlas(FT_FaceRec_* face, int pixel_size) : face_(face), pixel_size_(pixel_size) {
    pixels_.assign(std::size_t(width_) * height_, 0);
    if (!face_) return;
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixel_size_));
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = float(m.ascender) / 64.0f;
    descender_ = float(m.descender) / 64.0f;
    line_height_ = float(m.height) / 64.0f;
    has_kerning_ = FT_HAS_KERNING(face_);
}

const Glyph& GlyphAtlas::glyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    if (face_) {
        // The face is shared between sizes: select ours before every load.
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixel_size_));
        const FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(cp));
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            const FT_GlyphSlot slot = face_->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.width = int(bm.width);
            g.height = int(bm.rows);
            g.bearing_x = slot->bitmap_left;
            g.bearing_y = slot->bitmap_top;
            g.advance = float(slot->advance.x) / 64.0f;
            if (g.width > 0 && g.height > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                int x = 0, y = 0;
                if (!place(g.width, g.height, x, y)) {
                    g.width = g.height = 0;
                } else {
                    g.x = x;
                    g.y = y;
                    for (int row = 0; row < g.height; ++row)
                        std::memcpy(&pixels_[std::size_t(y + row) * width_ + x], bm.buffer + row * bm.pitch,
                                    std::size_t(g.width));
                    ++version_;
                }
            } else if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
                g.width = g.height = 0;
            }
        }
    }
    return glyphs_.emplace(cp, g).first->second;
}

float GlyphAtlas::kerning(char32_t left, char32_t right) const {
    if (!face_ || !has_kerning_) return 0.0f;
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixel_size_));
    FT_Vector k{};
    FT_Get_Kerning(face_, FT_Get_Char_Index(face_, FT_ULong(left)), FT_Get_Char_Index(face_, FT_ULong(right)),
                   FT_KERNING_DEFAULT, &k);
    return float(k.x) / 64.0f;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 > max_side || h + 2 > max_side) return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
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
        // their layout is rebuilt, which happens every frame.
        log_info("glyph atlas " + std::to_string(pixel_size_) + " px full: starting over");
        glyphs_.clear();
        ++reshapes;
        std::fill(pixels_.begin(), pixels_.end(), 0);
        shelf_x_ = shelf_y_ = 1;
        shelf_h_ = 0;
        ++version_;
    }
    return false;
}

void GlyphAtlas::grow() {
    ++reshapes;
    // Width first, then height, keeping old pixels in place.
    const int new_w = width_ < height_ ? width_ * 2 : width_;
    const int new_h = width_ < height_ ? height_ : height_ * 2;
    std::vector<std::uint8_t> next(std::size_t(new_w) * new_h, 0);
    for (int row = 0; row < height_; ++row)
        std::memcpy(&next[std::size_t(row) * new_w], &pixels_[std::size_t(row) * width_], std::size_t(width_));
    pixels_ = std::move(next);
    width_ = new_w;
    height_ = new_h;
    ++version_;
}

}  // namespace engine
