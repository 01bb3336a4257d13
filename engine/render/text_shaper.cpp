/*
 * Shapes a line of text into glyphs with HarfBuzz, mixing a text face and an emoji face. shape()
 * splits the line into stretches of emoji and other code points, has each shaped in its own font,
 * and clusters that font lacks are tried in the other. Advances and offsets come out in ems, so
 * one cached result serves any text size. The runs share one HarfBuzz buffer and the lookups one
 * key string, so a shaper must not be used from two threads at once.
 */
#include "engine/render/text_shaper.h"

#include <hb.h>

#include "engine/core/log.h"
#include "engine/render/emoji_runs.h"

namespace engine {

namespace {

struct Font {
    hb_font_t* font = nullptr;
    float per_unit = 0.0f;  // ems per design unit

    explicit Font(const std::string& path) {
        // No path means no such font: the pointer stays null without an error, and shape_run()
        // adds nothing for it.
        if (path.empty()) return;
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob) {
            log_error("text shaping cannot read font " + path);
            return;
        }
        hb_face_t* face = hb_face_create(blob, 0);
        // HarfBuzz objects are reference counted. The face holds the blob and the font holds the
        // face, so the local references can go at once and destroying the font releases the lot.
        hb_blob_destroy(blob);
        const unsigned upem = hb_face_get_upem(face);
        // With 2048 units per em, an advance of 1024 becomes 0.5 ems through per_unit.
        font = hb_font_create(face);  // OpenType functions at design units: no size, no hinting
        hb_face_destroy(face);
        per_unit = upem ? 1.0f / float(upem) : 0.0f;
    }
    ~Font() {
        if (font) hb_font_destroy(font);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
};

// Glyph 0 is the font's "not defined" glyph in OpenType.
bool has_missing(const std::vector<ShapedGlyph>& glyphs) {
    for (const ShapedGlyph& g : glyphs)
        if (g.id == 0) return true;
    return false;
}

}  // namespace

struct TextShaper::Fonts {
    Font text[2];
    Font emoji;
    hb_buffer_t* buffer = hb_buffer_create();

    // Without a bold path the regular file is loaded a second time, so index 1 can be used without
    // a check for bold.
    Fonts(const std::string& regular, const std::string& bold, const std::string& emoji_path)
        : text{Font(regular), Font(bold.empty() ? regular : bold)}, emoji(emoji_path) {}
    ~Fonts() { hb_buffer_destroy(buffer); }

    // Shapes line[begin, end) with the rest of the line as context; appends to `out`.
    void shape_run(const Font& f, GlyphFont which, std::u32string_view line, std::size_t begin, std::size_t end,
                   std::vector<ShapedGlyph>& out) {
        if (!f.font || begin >= end) return;
        hb_buffer_clear_contents(buffer);
        // Passing the whole line with an offset gives the shaper its context and also makes
        // cluster values indexes into the line, not the run. The fallback below and layout_text()
        // both index with them.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(line.data()), int(line.size()),
                            unsigned(begin), int(end - begin));
        // Set before the guess, which fills in only what is still unset, so the direction stays
        // left to right whatever the script. The guess in turn needs the text already in the
        // buffer.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        // Joiners and selectors the font does not ligate take no room and are not "missing".
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        hb_shape(f.font, buffer, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
        for (unsigned i = 0; i < n; ++i)
            out.push_back({info[i].codepoint, which, info[i].cluster, float(pos[i].x_advance) * f.per_unit,
                           glm::vec2(float(pos[i].x_offset), float(pos[i].y_offset)) * f.per_unit});
    }

    // A run in its chosen font; clusters with a missing glyph go to the other font when it has them all.
    void shape_with_fallback(GlyphFont which, FontStyle style, std::u32string_view line, std::size_t begin,
                             std::size_t end, std::vector<ShapedGlyph>& out) {
        const Font& chosen = which == GlyphFont::Emoji ? emoji : text[style == FontStyle::Bold ? 1 : 0];
        const GlyphFont other_kind = which == GlyphFont::Emoji ? GlyphFont::Text : GlyphFont::Emoji;
        const Font& other = which == GlyphFont::Emoji ? text[style == FontStyle::Bold ? 1 : 0] : emoji;
        std::vector<ShapedGlyph> run;
        shape_run(chosen, which, line, begin, end, run);
        // With no other font to try, the missing glyphs stay in the result as they are.
        if (!has_missing(run) || !other.font) {
            out.insert(out.end(), run.begin(), run.end());
            return;
        }
        // Whole clusters, and neighbouring missing clusters together, so a sequence stays one stretch.
        struct Cluster {
            std::size_t first, last;  // glyphs
            bool missing;
        };
        std::vector<Cluster> clusters;
        for (std::size_t k = 0; k < run.size(); ++k) {
            // Glyphs of a cluster are adjacent, so comparing with the first glyph of the newest
            // cluster is enough.
            if (clusters.empty() || run[k].cluster != run[clusters.back().first].cluster)
                clusters.push_back({k, k + 1, false});
            clusters.back().last = k + 1;
            // One missing glyph condemns its whole cluster, so a sequence is not split between two
            // fonts.
            clusters.back().missing |= run[k].id == 0;
        }
        std::vector<ShapedGlyph> retry;
        for (std::size_t c = 0; c < clusters.size();) {
            // Clusters c to d - 1 are now a stretch that is either wholly missing or wholly
            // present.
            std::size_t d = c + 1;
            while (d < clusters.size() && clusters[d].missing == clusters[c].missing) ++d;
            const auto first = run.begin() + std::ptrdiff_t(clusters[c].first);
            const auto last = run.begin() + std::ptrdiff_t(clusters[d - 1].last);
            if (clusters[c].missing) {
                // Left-to-right shaping keeps cluster values rising, so the stretch ends where the
                // next cluster starts. With clusters at 0, 1 and 3 and the one at 1 missing, code
                // points 1 and 2 are shaped again.
                const std::size_t to = d < clusters.size() ? run[clusters[d].first].cluster : end;
                retry.clear();
                shape_run(other, other_kind, line, run[clusters[c].first].cluster, to, retry);
                // The text face's box beats an emoji font's blank when neither has the glyph.
                if (!has_missing(retry) || other_kind == GlyphFont::Text) out.insert(out.end(), retry.begin(), retry.end());
                else out.insert(out.end(), first, last);
            } else {
                out.insert(out.end(), first, last);
            }
            c = d;
        }
    }
};

TextShaper::TextShaper(const std::string& regular, const std::string& bold, const std::string& emoji)
    : fonts_(std::make_unique<Fonts>(regular, bold, emoji)) {}

// Defined here because the unique_ptr needs the complete Fonts type to delete it.
TextShaper::~TextShaper() = default;

bool TextShaper::has_emoji_font() const { return fonts_->emoji.font != nullptr; }

const std::vector<ShapedGlyph>& TextShaper::shape(std::u32string_view line, FontStyle style) {
    // The first character stands for the style, so the same line in regular and bold gets two
    // entries.
    key_.assign(1, style == FontStyle::Bold ? U'b' : U'r');
    key_.append(line);
    if (auto it = cache_.find(key_); it != cache_.end()) return it->second;
    // A full cache is emptied in one go, which also ends references returned earlier; callers
    // should use a result before shaping another line.
    if (cache_.size() >= max_cached_lines) cache_.clear();
    std::vector<ShapedGlyph> glyphs;
    // Without an emoji font no code point is marked, so the line becomes a single text run.
    const std::vector<bool> emoji = has_emoji_font() ? emoji_code_points(line) : std::vector<bool>(line.size());
    std::size_t begin = 0;
    while (begin < line.size()) {
        std::size_t end = begin + 1;
        while (end < line.size() && emoji[end] == emoji[begin]) ++end;
        // The whole line goes along with the range, so that shaping at a run's edge still sees its
        // neighbours.
        fonts_->shape_with_fallback(emoji[begin] ? GlyphFont::Emoji : GlyphFont::Text, style, line, begin, end, glyphs);
        begin = end;
    }
    return cache_.emplace(key_, std::move(glyphs)).first->second;
}

// Uses neither the fallback nor the cache: a sequence the emoji font lacks comes back with glyph 0
// in it, and without an emoji font the result is empty.
std::vector<ShapedGlyph> TextShaper::shape_emoji(std::u32string_view text) {
    std::vector<ShapedGlyph> glyphs;
    fonts_->shape_run(fonts_->emoji, GlyphFont::Emoji, text, 0, text.size(), glyphs);
    return glyphs;
}

}  // namespace engine
