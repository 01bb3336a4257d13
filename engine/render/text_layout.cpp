#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/utf8.h"

namespace engine {

namespace {

struct Line {
    std::size_t begin = 0, end = 0;  // code point range, trailing spaces excluded
    float width = 0.0f;
};

float advance_of(GlyphAtlas& atlas, const std::vector<char32_t>& cps, std::size_t i, float scale) {
    float a = atlas.glyph(cps[i]).advance;
    if (i + 1 < cps.size()) a += atlas.kerning(cps[i], cps[i + 1]);
    return a * scale;
}

std::vector<Line> break_lines(GlyphAtlas& atlas, const std::vector<char32_t>& cps, float scale, float max_width) {
    std::vector<Line> lines;
    Line cur;
    float pen = 0.0f;
    std::size_t last_space = std::string_view::npos;
    float width_at_space = 0.0f;
    auto finish = [&](std::size_t end, float width) {
        cur.end = end;
        cur.width = width;
        lines.push_back(cur);
    };
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == U'\n') {
            finish(i, pen);
            cur = Line{i + 1};
            pen = 0.0f;
            last_space = std::string_view::npos;
            continue;
        }
        if (c == U'\r') continue;
        const float a = advance_of(atlas, cps, i, scale);
        if (c == U' ') {
            last_space = i;
            width_at_space = pen;
        } else if (max_width > 0.0f && pen + a > max_width && pen > 0.0f) {
            if (last_space != std::string_view::npos && last_space >= cur.begin) {
                finish(last_space, width_at_space);
                cur = Line{last_space + 1};
                pen = 0.0f;
                for (std::size_t k = last_space + 1; k < i; ++k) pen += advance_of(atlas, cps, k, scale);
            } else {
                // One word wider than the box: break inside it.
                finish(i, pen);
                cur = Line{i};
                pen = 0.0f;
            }
            last_space = std::string_view::npos;
        }
        pen += a;
    }
    finish(cps.size(), pen);
    // Trailing spaces take no room for alignment.
    for (Line& l : lines)
        while (l.end > l.begin && cps[l.end - 1] == U' ') {
            --l.end;
            l.width -= advance_of(atlas, cps, l.end, scale);
        }
    return lines;
}

}  // namespace

TextLayout layout_text(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, glm::vec2 box) {
    TextLayout out;
    if (!(style.pixel_size > 0.0f) || !std::isfinite(style.pixel_size)) return out;
    GlyphAtlas& atlas = fonts.atlas(style.pixel_size, style.style);
    out.atlas = &atlas;
    const float scale = style.pixel_size / float(atlas.pixel_size());
    const std::vector<char32_t> cps = decode_utf8(utf8);
    const float max_width = style.wrap ? box.x : 0.0f;
    const std::vector<Line> lines = break_lines(atlas, cps, scale, max_width);
    const float line_h = atlas.line_height() * scale * style.line_spacing;
    const float ascender = atlas.ascender() * scale;
    const float descender = atlas.descender() * scale;
    out.line_count = int(lines.size());
    const float block_h = line_h * float(lines.size() - 1) + (ascender - descender);
    float block_w = 0.0f;
    for (const Line& l : lines) block_w = std::max(block_w, l.width);
    out.size = {block_w, block_h};

    float top = 0.0f;
    if (box.y > 0.0f) {
        if (style.vertical_align == TextVerticalAlign::Middle) top = (box.y - block_h) * 0.5f;
        if (style.vertical_align == TextVerticalAlign::Bottom) top = box.y - block_h;
    }
    // break_lines rasterised every glyph already, so the atlas size is final here.
    const float inv_w = 1.0f / float(atlas.width()), inv_h = 1.0f / float(atlas.height());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const float ref_w = box.x > 0.0f ? box.x : block_w;
        float pen = 0.0f;
        if (style.align == TextAlign::Center) pen = (ref_w - l.width) * 0.5f;
        if (style.align == TextAlign::Right) pen = ref_w - l.width;
        const float baseline = top + ascender + line_h * float(li);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            if (cps[i] == U'\r') continue;
            const Glyph& g = atlas.glyph(cps[i]);
            if (g.width > 0 && g.height > 0) {
                PlacedGlyph p;
                p.position = {pen + float(g.bearing_x) * scale, baseline - float(g.bearing_y) * scale};
                p.size = {float(g.width) * scale, float(g.height) * scale};
                p.uv0 = {float(g.x) * inv_w, float(g.y) * inv_h};
                p.uv1 = {float(g.x + g.width) * inv_w, float(g.y + g.height) * inv_h};
                out.glyphs.push_back(p);
            }
            pen += advance_of(atlas, cps, i, scale);
        }
    }
    return out;
}

glm::vec2 measure_text(FontLibrary& fonts, std::string_view utf8, float pixel_size, FontStyle style, float max_width) {
    TextStyle s;
    s.pixel_size = pixel_size;
    s.style = style;
    return layout_text(fonts, utf8, s, {max_width, 0.0f}).size;
}

Bitmap rasterize_text(FontLibrary& fonts, std::string_view utf8, float pixel_size, FontStyle style) {
    Bitmap out;
    TextStyle s;
    s.pixel_size = pixel_size;
    s.style = style;
    const TextLayout layout = layout_text(fonts, utf8, s);
    if (!layout.atlas || layout.size.x <= 0.0f || layout.size.y <= 0.0f) return out;
    const GlyphAtlas& atlas = *layout.atlas;
    out.width = int(std::ceil(layout.size.x)) + 2;
    out.height = int(std::ceil(layout.size.y)) + 2;
    if (out.width > 4096 || out.height > 4096) return Bitmap{};
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    for (const PlacedGlyph& g : layout.glyphs) {
        const int x0 = int(std::floor(g.position.x)) + 1, y0 = int(std::floor(g.position.y)) + 1;
        const int w = int(std::lround(g.size.x)), h = int(std::lround(g.size.y));
        const float ax = g.uv0.x * float(atlas.width()), ay = g.uv0.y * float(atlas.height());
        const float sx = (g.uv1.x - g.uv0.x) * float(atlas.width()) / float(std::max(w, 1));
        const float sy = (g.uv1.y - g.uv0.y) * float(atlas.height()) / float(std::max(h, 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int dx = x0 + x, dy = y0 + y;
                if (dx < 0 || dy < 0 || dx >= out.width || dy >= out.height) continue;
                const int px = std::min(int(ax + (float(x) + 0.5f) * sx), atlas.width() - 1);
                const int py = std::min(int(ay + (float(y) + 0.5f) * sy), atlas.height() - 1);
                std::uint8_t& a = out.rgba[(std::size_t(dy) * out.width + dx) * 4 + 3];
                a = std::max(a, atlas.pixels()[std::size_t(py) * atlas.width() + px]);
            }
    }
    return out;
}

}  // namespace engine
