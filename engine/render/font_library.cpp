#include "engine/render/font_library.h"

#include <algorithm>
#include <cmath>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"
#include "engine/render/utf8.h"

namespace engine {

namespace {

// fontconfig always answers with its best match, so a missing family comes back as another one:
// accept the file only if the family matches what was asked.
std::string find_font(const char* family, int weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* got_family = nullptr;
        FcChar8* file = nullptr;
        int got_weight = 0;
        if (FcPatternGetString(match, FC_FAMILY, 0, &got_family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(got_family)) == family) {
            FcPatternGetInteger(match, FC_WEIGHT, 0, &got_weight);
            if (weight < FC_WEIGHT_BOLD || got_weight >= FC_WEIGHT_BOLD) path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

// Bilinear sample of a premultiplied RGBA picture, clamped at the edges.
void sample(const std::vector<float>& src, int w, int h, float x, float y, float out[4]) {
    x = std::clamp(x - 0.5f, 0.0f, float(w - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(h - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    for (int c = 0; c < 4; ++c) {
        const float a = src[(std::size_t(y0) * w + x0) * 4 + c], b = src[(std::size_t(y0) * w + x1) * 4 + c];
        const float d = src[(std::size_t(y1) * w + x0) * 4 + c], e = src[(std::size_t(y1) * w + x1) * 4 + c];
        out[c] = (a * (1 - fx) + b * fx) * (1 - fy) + (d * (1 - fx) + e * fx) * fy;
    }
}

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
    FT_Face emoji = nullptr;

    ~Impl() {
        for (FT_Face f : faces)
            if (f) FT_Done_Face(f);
        if (emoji) FT_Done_Face(emoji);
        if (library) FT_Done_FreeType(library);
    }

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
    FcInit();
    paths_[0] = find_font("DejaVu Sans", FC_WEIGHT_REGULAR);
    paths_[1] = find_font("DejaVu Sans", FC_WEIGHT_BOLD);
    emoji_path_ = find_font("Noto Color Emoji", FC_WEIGHT_REGULAR);
    if (paths_[0].empty()) log_error("font DejaVu Sans not found: no text will be drawn");
    if (paths_[1].empty()) paths_[1] = paths_[0];
    if (emoji_path_.empty()) log_error("font Noto Color Emoji not found: emoji pictures stay empty");
    impl_->faces[0] = impl_->open(paths_[0]);
    impl_->faces[1] = paths_[1] == paths_[0] ? nullptr : impl_->open(paths_[1]);
    impl_->emoji = impl_->open(emoji_path_);
    if (impl_->emoji && impl_->emoji->num_fixed_sizes > 0) FT_Select_Size(impl_->emoji, 0);
}

FontLibrary::~FontLibrary() {
    atlases_.clear();
    impl_.reset();
    // Lets leak checkers see fontconfig's caches freed; nothing else in the process uses it.
    FcFini();
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

bool FontLibrary::has_text_font() const { return impl_->faces[0] != nullptr; }
bool FontLibrary::has_emoji_font() const { return impl_->emoji != nullptr; }
const std::string& FontLibrary::font_path(FontStyle style) const { return paths_[style == FontStyle::Bold ? 1 : 0]; }

int FontLibrary::atlas_size_for(float pixel_size) {
    if (!std::isfinite(pixel_size)) return min_pixel_size;
    return std::clamp(int(std::lround(pixel_size)), min_pixel_size, max_pixel_size);
}

GlyphAtlas& FontLibrary::atlas(float pixel_size, FontStyle style) {
    const int size = atlas_size_for(pixel_size);
    const int s = style == FontStyle::Bold && impl_->faces[1] ? 1 : 0;
    auto& slot = atlases_[{s, size}];
    if (!slot) slot = std::make_unique<GlyphAtlas>(impl_->faces[s], size);
    return *slot;
}

Bitmap FontLibrary::rasterize_emoji(std::string_view utf8, int size) {
    Bitmap out;
    if (!impl_->emoji || size <= 0 || size > 4096) return out;
    char32_t cp = 0;
    for (char32_t c : decode_utf8(utf8))
        if (c != 0xFE0F && c != 0xFE0E) {
            cp = c;
            break;
        }
    const FT_UInt index = cp ? FT_Get_Char_Index(impl_->emoji, FT_ULong(cp)) : 0;
    if (index == 0 || FT_Load_Glyph(impl_->emoji, index, FT_LOAD_COLOR) != 0) return out;
    const FT_Bitmap& bm = impl_->emoji->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return out;
    const int sw = int(bm.width), sh = int(bm.rows);
    std::vector<float> src(std::size_t(sw) * sh * 4);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const unsigned char* p = bm.buffer + y * bm.pitch + x * 4;  // B G R A, premultiplied
            float* d = &src[(std::size_t(y) * sw + x) * 4];
            d[0] = p[2];
            d[1] = p[1];
            d[2] = p[0];
            d[3] = p[3];
        }
    // Fit, keep the aspect, centre; 4x4 bilinear samples per pixel so strong downscales stay smooth.
    const float scale = float(size) / float(std::max(sw, sh));
    const float dw = float(sw) * scale, dh = float(sh) * scale;
    const float ox = (float(size) - dw) * 0.5f, oy = (float(size) - dh) * 0.5f;
    out.width = out.height = size;
    out.rgba.assign(std::size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = float(x) + (float(sx) + 0.5f) / 4.0f - ox;
                    const float py = float(y) + (float(sy) + 0.5f) / 4.0f - oy;
                    ++n;
                    if (px < 0 || py < 0 || px >= dw || py >= dh) continue;
                    float s[4];
                    sample(src, sw, sh, px / scale, py / scale, s);
                    for (int c = 0; c < 4; ++c) acc[c] += s[c];
                }
            std::uint8_t* d = &out.rgba[(std::size_t(y) * size + x) * 4];
            const float a = acc[3] / float(n);
            if (a <= 0.0f) continue;
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::clamp(acc[c] / acc[3] * 255.0f, 0.0f, 255.0f));
            d[3] = std::uint8_t(std::clamp(a, 0.0f, 255.0f));
        }
    return out;
}

}  // namespace engine
