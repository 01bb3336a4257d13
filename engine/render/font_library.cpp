/*
 * Opens the regular, bold and colour-emoji faces once, then serves glyph atlases, a shaper and
 * finished emoji pictures from them. The constructor finds the font files, opens the faces and
 * hands the shaper only paths whose faces opened. Atlases are made on first request and kept in
 * one map until destruction; they borrow the faces, so the faces must outlive them. Emoji pictures
 * bypass the atlases: text is shaped, each glyph is loaded from the emoji face, and the results
 * are joined and resampled.
 */
#include "engine/render/font_library.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"
#include "engine/render/colour_image.h"
#include "engine/render/font_lookup.h"
#include "engine/render/utf8.h"

namespace engine {

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
    FT_Face emoji = nullptr;

    // Faces go before the library, because FT_Done_FreeType also destroys any face still open and
    // a later FT_Done_Face would touch freed memory.
    ~Impl() {
        for (FT_Face f : faces)
            if (f) FT_Done_Face(f);
        if (emoji) FT_Done_Face(emoji);
        if (library) FT_Done_FreeType(library);
    }

    // An empty path gives null without logging, since the constructor has already reported the
    // missing font.
    FT_Face open(const std::string& path) {
        if (path.empty() || !library) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            log_error("cannot open font " + path);
            return nullptr;
        }
        return face;
    }
};

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        log_error("FreeType failed to start: no text will be drawn");
        impl_->library = nullptr;
        return;
    }
    font_lookup::begin();
    paths_[0] = font_lookup::find("DejaVu Sans", false);
    paths_[1] = font_lookup::find("DejaVu Sans", true);
    emoji_path_ = font_lookup::find("Noto Color Emoji", false);
    if (paths_[0].empty()) log_error("font DejaVu Sans not found: no text will be drawn");
    // Without a bold file both paths are equal, so face 1 stays null and atlas() serves bold
    // requests from the regular face.
    if (paths_[1].empty()) paths_[1] = paths_[0];
    if (emoji_path_.empty()) log_error("font Noto Color Emoji not found: emoji pictures stay empty");
    impl_->faces[0] = impl_->open(paths_[0]);
    impl_->faces[1] = paths_[1] == paths_[0] ? nullptr : impl_->open(paths_[1]);
    impl_->emoji = impl_->open(emoji_path_);
    // The emoji font is one bitmap strike (FT_Set_Pixel_Sizes fails on it): select it once, scale ourselves.
    if (impl_->emoji && (impl_->emoji->num_fixed_sizes <= 0 || FT_Select_Size(impl_->emoji, 0) != 0)) {
        log_error("font " + emoji_path_ + " has no colour bitmaps: emoji pictures stay empty");
        FT_Done_Face(impl_->emoji);
        impl_->emoji = nullptr;
        // Clearing the path keeps the shaper from receiving a font whose pictures cannot be drawn.
        emoji_path_.clear();
    }
    shaper_ = std::make_unique<TextShaper>(impl_->faces[0] ? paths_[0] : std::string(),
                                           impl_->faces[1] ? paths_[1] : std::string(), emoji_path_);
}

FontLibrary::~FontLibrary() {
    // Atlases hold raw pointers to the faces that impl_ frees, so they must go first.
    atlases_.clear();
    shaper_.reset();
    impl_.reset();
    font_lookup::end();
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

bool FontLibrary::has_text_font() const { return impl_->faces[0] != nullptr; }
bool FontLibrary::has_emoji_font() const { return impl_->emoji != nullptr; }
const std::string& FontLibrary::font_path(FontStyle style) const { return paths_[style == FontStyle::Bold ? 1 : 0]; }

// Halves round away from zero: 12.5 gives 13, 3.2 is raised to 4 and 500 is cut to 160. NaN and
// both infinities give 4.
int FontLibrary::atlas_size_for(float pixel_size) {
    if (!std::isfinite(pixel_size)) return min_pixel_size;
    return std::clamp(int(std::lround(pixel_size)), min_pixel_size, max_pixel_size);
}

GlyphAtlas& FontLibrary::atlas(float pixel_size, FontStyle style) {
    const int size = atlas_size_for(pixel_size);
    const int s = style == FontStyle::Bold && impl_->faces[1] ? 1 : 0;
    // The first key number is 0 for regular, 1 for bold and 2 for emoji, so equal sizes never
    // share an atlas. Returned references survive later insertions.
    auto& slot = atlases_[{s, size}];
    if (!slot) slot = std::make_unique<GlyphAtlas>(impl_->faces[s], size);
    return *slot;
}

GlyphAtlas& FontLibrary::emoji_atlas(float pixel_size) {
    auto& slot = atlases_[{2, atlas_size_for(pixel_size)}];
    if (!slot) slot = std::make_unique<GlyphAtlas>(impl_->emoji, atlas_size_for(pixel_size), GlyphAtlas::Kind::Colour);
    return *slot;
}

Bitmap FontLibrary::rasterize_emoji(std::string_view utf8, int size) {
    Bitmap out;
    FT_Face face = impl_->emoji;
    if (!face || size <= 0 || size > 4096) return out;
    const std::vector<char32_t> cps = decode_utf8(utf8);
    const std::vector<ShapedGlyph> glyphs = shaper_->shape_emoji({cps.data(), cps.size()});
    // Lay the pictures out at the strike's size, then fit the strip they make into the square.
    struct Placed {
        ColourImage picture;
        int x, y;
    };
    std::vector<Placed> placed;
    const float ppem = float(face->size->metrics.y_ppem);
    float pen = 0.0f;
    // The bounds start inverted so the first picture sets all four; they are meaningless until
    // then, hence the empty check before they are subtracted.
    int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::min(), y1 = x1;
    for (const ShapedGlyph& g : glyphs) {
        const float here = pen;
        // The pen moves before any skip, so an undrawable glyph still takes up its advance.
        pen += g.advance * ppem;
        if (g.id == 0 || FT_Load_Glyph(face, g.id, FT_LOAD_COLOR) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) continue;
        // Copies the pixels out now, because the next FT_Load_Glyph reuses the face's glyph slot.
        // Here y grows downwards from the baseline, so a bitmap_top of 100 with no offset gives y
        // = -100.
        Placed p{read_bgra(bm.buffer, int(bm.width), int(bm.rows), bm.pitch),
                 int(std::lround(here + g.offset.x * ppem)) + face->glyph->bitmap_left,
                 -face->glyph->bitmap_top - int(std::lround(g.offset.y * ppem))};
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.picture.width);
        y1 = std::max(y1, p.y + p.picture.height);
        placed.push_back(std::move(p));
    }
    if (placed.empty()) return out;
    ColourImage strip(x1 - x0, y1 - y0);
    for (const Placed& p : placed) compose_over(strip, p.picture, p.x - x0, p.y - y0);
    // Fit, keep the aspect, centre.
    const float scale = float(size) / float(std::max(strip.width, strip.height));
    // A 200 x 100 strip at size 128 has scale 0.64 and becomes 128 x 64, so the offset is (0, 32).
    const glm::vec2 offset{(float(size) - float(strip.width) * scale) * 0.5f, (float(size) - float(strip.height) * scale) * 0.5f};
    out.width = out.height = size;
    out.rgba.assign(std::size_t(size) * std::size_t(size) * 4, 0);
    resample_into(strip, scale, offset, size, size, out.rgba.data(), std::size_t(size) * 4);
    return out;
}

}  // namespace engine
