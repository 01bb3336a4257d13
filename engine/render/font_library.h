#pragma once
// The fonts the renderer draws with: DejaVu Sans (regular and bold) and the colour-emoji font,
// found through fontconfig, with their shaper. Glyph atlases are cached per font and pixel size, so
// text and emoji stay sharp at any scale. CPU only (no GL): usable headless for measuring and for
// rasterising pictures. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/bitmap.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_shaper.h"

namespace engine {

class FontLibrary {
public:
    static constexpr int min_pixel_size = 4;
    static constexpr int max_pixel_size = 160;  // larger text scales up this size's glyphs

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Created on first use, lives until exit.
    static FontLibrary& shared();

    bool has_text_font() const;
    bool has_emoji_font() const;
    const std::string& font_path(FontStyle style) const;
    const std::string& emoji_font_path() const { return emoji_path_; }

    // The atlas that draws `pixel_size` text: sizes are rounded and clamped to the range above.
    GlyphAtlas& atlas(float pixel_size, FontStyle style = FontStyle::Regular);
    // The colour atlas of the emoji font at the same sizes (an empty atlas without the font).
    GlyphAtlas& emoji_atlas(float pixel_size);
    static int atlas_size_for(float pixel_size);
    std::size_t atlas_count() const { return atlases_.size(); }

    TextShaper& shaper() { return *shaper_; }

    // `utf8` as the emoji font draws it (a zero-width-joiner sequence, flag or keycap is one
    // picture; several pictures stand side by side), scaled to fit a size x size square, centred.
    // Empty when the font has none of it or size is not positive.
    Bitmap rasterize_emoji(std::string_view utf8, int size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<TextShaper> shaper_;
    std::string paths_[2];
    std::string emoji_path_;
    std::map<std::pair<int, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace engine
