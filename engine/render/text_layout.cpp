/*
 * Turns a string into positioned glyph quads, and can paint those quads into a bitmap on the CPU.
 * layout_text() decodes the text, shapes it paragraph by paragraph into one flat list of items,
 * breaks that list into lines held as index ranges, rasterises the glyphs into their atlases and
 * then places them from a pen and a baseline. measure_text() and rasterize_text() run the same
 * layout and read its size or its glyphs, so measuring and drawing agree. A layout merely points
 * at the font library's atlases.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/utf8.h"

namespace engine {

namespace {

struct Item {
    ShapedGlyph glyph;
    float advance = 0.0f;  // pixels
    bool space = false;
};

struct Line {
    std::size_t begin = 0, end = 0;  // items, trailing spaces excluded
    float width = 0.0f;
};

// Breaks items[begin, end), one paragraph, into lines no wider than max_width (if > 0).
void break_paragraph(const std::vector<Item>& items, std::size_t begin, std::size_t end, float max_width,
                     std::vector<Line>& lines) {
    Line cur{begin};
    float pen = 0.0f;
    // The value `end` means that the current line has no space to break at yet.
    std::size_t last_space = end;
    float width_at_space = 0.0f;
    auto finish = [&](std::size_t stop, float width) {
        cur.end = stop;
        cur.width = width;
        // Trailing spaces take no room for alignment.
        while (cur.end > cur.begin && items[cur.end - 1].space) cur.width -= items[--cur.end].advance;
        lines.push_back(cur);
    };
    for (std::size_t i = begin; i < end; ++i) {
        const float a = items[i].advance;
        if (items[i].space) {
            // A space never causes a break, even past max_width; it is remembered together with
            // the width before it. In a run of spaces the last one counts, and finish() trims the
            // others.
            last_space = i;
            width_at_space = pen;
        } else if (max_width > 0.0f && pen + a > max_width && pen > 0.0f) {
            // The part of the word already passed moves to the new line and its width is added up
            // again. With max_width 100, a word of 60, a space of 10 and then glyphs of 10, the
            // fourth glyph would reach 110: the line closes at width 60 and the pen restarts at
            // 30. Because a break needs pen > 0, a glyph wider than the box still gets a line
            // instead of leaving an empty one.
            if (last_space != end && last_space >= cur.begin) {
                finish(last_space, width_at_space);
                cur = Line{last_space + 1};
                pen = 0.0f;
                for (std::size_t k = last_space + 1; k < i; ++k) pen += items[k].advance;
            } else {
                // One word wider than the box: break inside it.
                finish(i, pen);
                cur = Line{i};
                pen = 0.0f;
            }
            last_space = end;
        }
        pen += a;
    }
    // Runs for an empty paragraph too, giving a line of width 0. So layout_text() has at least one
    // line, and its lines.size() - 1 cannot wrap around.
    finish(end, pen);
}

}  // namespace

TextLayout layout_text(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, glm::vec2 box) {
    TextLayout out;
    const float px = style.pixel_size;
    // Written as a negation so that NaN is refused as well. The layout returned has a null atlas,
    // which rasterize_text() tests for.
    if (!(px > 0.0f) || !std::isfinite(px)) return out;
    GlyphAtlas& atlas = fonts.atlas(px, style.style);
    out.atlas = &atlas;
    // The atlas may hold its glyphs at a different pixel size from the one asked for, so its
    // metrics are scaled to px.
    const float scale = px / float(atlas.pixel_size());

    // Shape each paragraph and break it into lines.
    std::vector<char32_t> cps = decode_utf8(utf8);
    // With these gone, "\r\n" counts as one line break.
    std::erase(cps, U'\r');
    const float max_width = style.wrap ? box.x : 0.0f;
    std::vector<Item> items;
    std::vector<Line> lines;
    bool any_colour = false;
    // The test for the end comes after the paragraph is handled, so empty text gives one line and
    // a trailing '\n' adds an empty last one.
    for (std::size_t start = 0;;) {
        std::size_t stop = start;
        while (stop < cps.size() && cps[stop] != U'\n') ++stop;
        const std::u32string_view line(cps.data() + start, stop - start);
        const std::size_t first = items.size();
        for (const ShapedGlyph& g : fonts.shaper().shape(line, style.style)) {
            // Shaped advances are in ems, and a cluster is an index into this paragraph's code
            // points. Only U+0020 is a place to wrap.
            items.push_back({g, g.advance * px, line[g.cluster] == U' '});
            any_colour |= g.font == GlyphFont::Emoji;
        }
        break_paragraph(items, first, items.size(), max_width, lines);
        if (stop >= cps.size()) break;
        start = stop + 1;
    }

    const float line_h = atlas.line_height() * scale * style.line_spacing;
    const float ascender = atlas.ascender() * scale;
    const float descender = atlas.descender() * scale;
    out.line_count = int(lines.size());
    // Line spacing applies between baselines, not after the last line. With line_h 40, ascender 30
    // and descender -10, three lines take 2 * 40 + 40 = 120.
    const float block_h = line_h * float(lines.size() - 1) + (ascender - descender);
    float block_w = 0.0f;
    for (const Line& l : lines) block_w = std::max(block_w, l.width);
    out.size = {block_w, block_h};

    // Rasterise every glyph first, so the atlases' sizes are final when texture coordinates are taken.
    GlyphAtlas* colour = any_colour ? &fonts.emoji_atlas(px) : nullptr;
    out.colour_atlas = colour;
    // Dereferencing colour is sound because any_colour was set from the same items that are looked
    // up here.
    auto atlas_of = [&](const ShapedGlyph& g) -> GlyphAtlas& { return g.font == GlyphFont::Emoji ? *colour : atlas; };
    for (const Item& it : items) atlas_of(it.glyph).glyph_at(it.glyph.id);

    // A block taller than its box gives a negative top: 140 pixels in a box of 100 start at -20
    // for Middle and at -40 for Bottom.
    float top = 0.0f;
    if (box.y > 0.0f) {
        if (style.vertical_align == TextVerticalAlign::Middle) top = (box.y - block_h) * 0.5f;
        if (style.vertical_align == TextVerticalAlign::Bottom) top = box.y - block_h;
    }
    // With no box width the widest line is the reference, so shorter lines are still centred or
    // right-aligned against it.
    const float ref_w = box.x > 0.0f ? box.x : block_w;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float pen = 0.0f;
        if (style.align == TextAlign::Center) pen = (ref_w - l.width) * 0.5f;
        if (style.align == TextAlign::Right) pen = ref_w - l.width;
        const float baseline = top + ascender + line_h * float(li);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const ShapedGlyph& s = items[i].glyph;
            GlyphAtlas& a = atlas_of(s);
            const Glyph& g = a.glyph_at(s.id);
            // A glyph without a bitmap, such as a space, just moves the pen.
            if (g.width > 0 && g.height > 0) {
                // Taken per glyph because the emoji atlas can have another pixel size than the
                // text atlas. Offsets and bearings count upwards from the baseline, hence the
                // minus signs in y.
                const float gs = px / float(a.pixel_size());
                const float inv_w = 1.0f / float(a.width()), inv_h = 1.0f / float(a.height());
                PlacedGlyph p;
                p.position = {pen + s.offset.x * px + float(g.bearing_x) * gs,
                              baseline - s.offset.y * px - float(g.bearing_y) * gs};
                p.size = {float(g.width) * gs, float(g.height) * gs};
                p.uv0 = {float(g.x) * inv_w, float(g.y) * inv_h};
                p.uv1 = {float(g.x + g.width) * inv_w, float(g.y + g.height) * inv_h};
                p.colour = s.font == GlyphFont::Emoji;
                out.glyphs.push_back(p);
            }
            pen += items[i].advance;
        }
    }
    return out;
}

glm::vec2 measure_text(FontLibrary& fonts, std::string_view utf8, float pixel_size, FontStyle style, float max_width) {
    TextStyle s;
    s.pixel_size = pixel_size;
    s.style = style;
    // Wrapping is on by default in TextStyle, but a width of 0 switches it off in
    // break_paragraph().
    return layout_text(fonts, utf8, s, {max_width, 0.0f}).size;
}

Bitmap rasterize_text(FontLibrary& fonts, std::string_view utf8, float pixel_size, FontStyle style) {
    Bitmap out;
    TextStyle s;
    s.pixel_size = pixel_size;
    s.style = style;
    const TextLayout layout = layout_text(fonts, utf8, s);
    if (!layout.atlas || layout.size.x <= 0.0f || layout.size.y <= 0.0f) return out;
    // One pixel of margin on each side; the + 1 on x0 and y0 below is the left and top one.
    out.width = int(std::ceil(layout.size.x)) + 2;
    out.height = int(std::ceil(layout.size.y)) + 2;
    // A result over 4096 pixels on a side is given up as an empty bitmap, not clipped.
    if (out.width > 4096 || out.height > 4096) return Bitmap{};
    out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 0);
    // White at alpha 0, so coverage glyphs need to write nothing but alpha.
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    for (const PlacedGlyph& g : layout.glyphs) {
        const GlyphAtlas& atlas = g.colour ? *layout.colour_atlas : *layout.atlas;
        const int x0 = int(std::floor(g.position.x)) + 1, y0 = int(std::floor(g.position.y)) + 1;
        const int w = int(std::lround(g.size.x)), h = int(std::lround(g.size.y));
        // Texture coordinates go back to atlas pixels, and sx and sy are atlas pixels per output
        // pixel. A glyph 40 wide in the atlas and 20 wide here has sx 2, so its first column reads
        // atlas column ax + 1.
        const float ax = g.uv0.x * float(atlas.width()), ay = g.uv0.y * float(atlas.height());
        const float sx = (g.uv1.x - g.uv0.x) * float(atlas.width()) / float(std::max(w, 1));
        const float sy = (g.uv1.y - g.uv0.y) * float(atlas.height()) / float(std::max(h, 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int dx = x0 + x, dy = y0 + y;
                if (dx < 0 || dy < 0 || dx >= out.width || dy >= out.height) continue;
                const int px = std::min(int(ax + (float(x) + 0.5f) * sx), atlas.width() - 1);
                const int py = std::min(int(ay + (float(y) + 0.5f) * sy), atlas.height() - 1);
                const std::size_t src = std::size_t(py) * std::size_t(atlas.width()) + std::size_t(px);
                std::uint8_t* d = &out.rgba[(std::size_t(dy) * std::size_t(out.width) + std::size_t(dx)) * 4];
                if (!g.colour) {
                    // Where glyph boxes overlap, the stronger coverage stays, so an empty corner
                    // cannot erase a neighbour.
                    d[3] = std::max(d[3], atlas.pixels()[src]);
                    continue;
                }
                // Straight-alpha "over".
                const std::uint8_t* c = &atlas.pixels()[src * 4];
                const float sa = float(c[3]) / 255.0f, da = float(d[3]) / 255.0f;
                // Black at alpha 51 (0.2) over opaque white gives oa 1 and a channel of 255 * 0.8
                // = 204. Two transparent pixels give oa 0 and are skipped, as the division would
                // fail.
                const float oa = sa + da * (1.0f - sa);
                if (oa <= 0.0f) continue;
                for (int k = 0; k < 3; ++k)
                    d[k] = std::uint8_t(std::lround((float(c[k]) * sa + float(d[k]) * da * (1.0f - sa)) / oa));
                d[3] = std::uint8_t(std::lround(oa * 255.0f));
            }
    }
    return out;
}

}  // namespace engine
