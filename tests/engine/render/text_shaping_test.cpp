/*
 * Follows text from code points to pixels: which code points belong to the emoji font, how the
 * shaper turns them into glyphs, where the layout places those glyphs, and how the cache reuses
 * finished layouts. The tests share one font library, so atlases grown by one test stay grown for
 * the next, and counters are compared with a value read beforehand. Tests that expect real
 * pictures skip without a colour-emoji font. Glyph runs are written as short strings of letters,
 * so a failure shows the whole run at a glance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/emoji_runs.h"
#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_layout_cache.h"
#include "engine/render/utf8.h"

namespace {

using engine::FontLibrary;
using engine::GlyphFont;

FontLibrary& fonts() { return FontLibrary::shared(); }

// Gives one element for each code point, so marks line up with the text by index and substr(0, 1)
// takes a whole code point rather than a byte.
std::u32string u32(std::string_view utf8) {
    const auto cps = engine::decode_utf8(utf8);
    return {cps.begin(), cps.end()};
}

// One letter a glyph: T text, E emoji, ? the text face's missing-glyph box.
std::string kinds(const std::vector<engine::ShapedGlyph>& glyphs) {
    std::string out;
    // Id 0 is tested before the font, so a missing glyph reads as a question mark whichever font
    // it is attributed to.
    for (const auto& g : glyphs) out += g.id == 0 ? '?' : g.font == GlyphFont::Emoji ? 'E' : 'T';
    return out;
}

struct RunCase {
    const char* name;
    const char* utf8;
    const char* emoji;  // one letter a code point: e emoji font, . text
};

// Joiners, selectors, skin tones and tags are marked together with their base, because a sequence
// can only become one picture if it reaches the emoji font in one piece. A joiner with nothing
// after it, or between letters, stays text, and U+FE0E turns even a picture into text.
TEST(RenderEmojiRuns, MarksPicturesAndWholeSequences) {
    const RunCase cases[] = {
        {"words_around_a_picture", "I \U0001F34E!", "..e."},
        {"zwj_sequence", "\U0001F469\u200D\U0001F373", "eee"},
        {"text_default_joined_by_zwj", "\U0001F9D1\u200D\u2695\uFE0F", "eeee"},
        {"skin_tone", "\U0001F44D\U0001F3FD", "ee"},
        {"skin_tone_on_a_text_default", "\u261D\U0001F3FB", "ee"},
        {"text_default_alone", "\u2764", "."},
        {"text_default_with_vs16", "\u2764\uFE0F", "ee"},
        {"picture_with_vs15_asks_for_text", "\U0001F34E\uFE0E", ".."},
        {"keycap", "1\uFE0F\u20E3", "eee"},
        {"flag_pair", "\U0001F1EB\U0001F1F7", "ee"},
        {"tag_flag", "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", "eeeeeee"},
        {"zwj_between_letters", "a\u200Db", "..."},
        {"zwj_at_the_end", "\U0001F34E\u200D", "e."},
        {"bmp_presentation", "\u26BD\u2B50", "ee"},
    };
    for (const RunCase& c : cases) {
        const auto marks = engine::emoji_code_points(u32(c.utf8));
        std::string got;
        for (bool m : marks) got += m ? 'e' : '.';
        EXPECT_EQ(got, c.emoji) << c.name;
    }
    // This asks about a single code point by itself, without the neighbours that can change the
    // marks above.
    EXPECT_FALSE(engine::has_emoji_presentation(U'A'));
    EXPECT_FALSE(engine::has_emoji_presentation(0x1F3F5));  // rosette: text by default
    EXPECT_TRUE(engine::has_emoji_presentation(0x1FAF8));   // last of the table
}

struct Sequence {
    const char* name;
    const char* utf8;
};
// Names the case in GoogleTest's output, where the raw sequence would be hard to read.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class RenderShapeSequence : public testing::TestWithParam<Sequence> {};

// A whole sequence must come out as one glyph that starts at cluster 0, the index of its first
// code point. Separate glyphs for its parts would read as EE or longer.
TEST_P(RenderShapeSequence, ShapesToOneEmojiGlyphUnlikeItsFirstCodePoint) {
    if (!fonts().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const std::u32string text = u32(GetParam().utf8);
    const auto glyphs = fonts().shaper().shape(text, engine::FontStyle::Regular);
    ASSERT_EQ(kinds(glyphs), "E");
    EXPECT_EQ(glyphs[0].cluster, 0u);
    EXPECT_GT(glyphs[0].advance, 1.0f) << "an emoji is wider than an em";
    // Shaping the first code point alone gives the glyph to differ from: the woman for the cook,
    // one half of the pair for the flag, the digit for the keycap. A shaper that merely dropped
    // the rest would return that one.
    const auto first = fonts().shaper().shape(text.substr(0, 1), engine::FontStyle::Regular);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(glyphs[0].id, first[0].id);
}

INSTANTIATE_TEST_SUITE_P(
    Professions, RenderShapeSequence,
    testing::Values(Sequence{"woman_cook", "\U0001F469\u200D\U0001F373"}, Sequence{"cook", "\U0001F9D1\u200D\U0001F373"},
                    Sequence{"health_worker_vs16", "\U0001F9D1\u200D\u2695\uFE0F"},
                    Sequence{"pilot_vs16", "\U0001F9D1\u200D\u2708\uFE0F"},
                    Sequence{"firefighter_skin_tone", "\U0001F469\U0001F3FD\u200D\U0001F692"},
                    Sequence{"flag", "\U0001F1EB\U0001F1F7"}, Sequence{"keycap", "1\uFE0F\u20E3"}));

TEST(RenderShape, MissingGlyphsFallBackToTheOtherFont) {
    if (!fonts().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const RunCase cases[] = {
        {"mixed_line", "I like \U0001F34E", "TTTTTTTE"},
        {"text_asked_but_only_the_emoji_font_has_it", "\U0001F34E\uFE0E", "E"},
        {"emoji_asked_but_only_the_text_font_has_it", "A\uFE0F", "T"},
        {"in_no_font", "\U000F0000", "?"},
        {"in_no_font_between_letters", "x\U000F0000y", "T?T"},
        {"in_no_font_after_a_picture", "\U0001F34E\U000F0000", "E?"},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(kinds(fonts().shaper().shape(u32(c.utf8), engine::FontStyle::Regular)), c.emoji) << c.name;
    // Kerning comes from the shaper.
    EXPECT_LT(engine::measure_text(fonts(), "AV", 40.0f).x,
              engine::measure_text(fonts(), "A", 40.0f).x + engine::measure_text(fonts(), "V", 40.0f).x - 1.0f);
}

TEST(RenderShape, ShaperWithoutSomeFontsDrawsWhatItHas) {
    const std::string regular = fonts().font_path(engine::FontStyle::Regular);
    // The capture must exist before the shaper is built, since the unreadable font is reported
    // during construction.
    engine::LogCapture log;
    engine::TextShaper no_emoji(regular, "", "/nonexistent/emoji.ttf");
    EXPECT_TRUE(log.contains("cannot read font", engine::LogLevel::Error));
    EXPECT_FALSE(no_emoji.has_emoji_font());
    // Bold is asked for although only the regular face was given, and the letters still come out
    // as text. The apple becomes the missing-glyph box instead of vanishing.
    EXPECT_EQ(kinds(no_emoji.shape(u32("a\U0001F34Eb"), engine::FontStyle::Bold)), "T?T");
    engine::TextShaper nothing("", "", "");
    // With no font at all there is not even a box to draw, so the result is empty.
    EXPECT_TRUE(nothing.shape(u32("abc \U0001F34E"), engine::FontStyle::Regular).empty());
}

struct MixedCase {
    float pixel_size;
};
// Prints the size with its unit, so a failing case is named by the size it ran at.
void PrintTo(const MixedCase& c, std::ostream* os) { *os << c.pixel_size << "px"; }

class RenderMixedText : public testing::TestWithParam<MixedCase> {};

// "I like 🍎 apples": the apple comes from the colour atlas, between the words, on their baseline, an
// emoji's size at the text's size.
TEST_P(RenderMixedText, EmojiSitsBetweenTheWordsInColour) {
    if (!fonts().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const float px = GetParam().pixel_size;
    engine::TextStyle style;
    style.pixel_size = px;
    const std::string text = "I like \U0001F34E apples";
    const engine::TextLayout layout = engine::layout_text(fonts(), text, style);
    // Spaces take up width but place no glyph, so the five letters of the first words are 0 to 4,
    // the apple is 5 and "apples" starts at 6. The indexes below rely on this count.
    ASSERT_EQ(layout.glyphs.size(), 12u);  // I l i k e 🍎 a p p l e s; spaces draw nothing
    ASSERT_NE(layout.colour_atlas, nullptr);
    // Exactly one glyph may come from the colour atlas, the one at index 5.
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) EXPECT_EQ(layout.glyphs[i].colour, i == 5) << i;
    const engine::PlacedGlyph& e = layout.glyphs[5];
    const engine::PlacedGlyph &before = layout.glyphs[4], &after = layout.glyphs[6], &p = layout.glyphs[7];
    EXPECT_GT(e.position.x, before.position.x + before.size.x);
    EXPECT_LT(e.position.x + e.size.x, after.position.x);
    // The height must lie between 1.05 and 1.3 times the text size plus 2 pixels: at 16 pixels
    // that is 16.8 to 22.8, at 240 it is 252 to 314.
    EXPECT_GT(e.size.y, px * 1.05f);
    EXPECT_LT(e.size.y, px * 1.3f + 2.0f);
    // The bottom edge is compared with that of a p, whose tail hangs below the baseline as the
    // picture does.
    EXPECT_NEAR(e.position.y + e.size.y, p.position.y + p.size.y, px * 0.1f + 1.5f) << "shares the baseline";

    // The measure is the layout's, and the picture adds an emoji's width to the words.
    const glm::vec2 measured = engine::measure_text(fonts(), text, px);
    EXPECT_EQ(measured, layout.size);
    // Both spaces around the apple are kept, so the difference between the two widths is the
    // picture's own advance.
    const float words = engine::measure_text(fonts(), "I like  apples", px).x;
    EXPECT_NEAR(measured.x - words, e.size.x, px * 0.1f + 2.0f);

    // Its atlas pixels are a red apple.
    const engine::GlyphAtlas& atlas = *layout.colour_atlas;
    // The pixel index below multiplies by 4, so the channel count is asserted before it is used.
    ASSERT_EQ(atlas.channels(), 4);
    int opaque = 0, red = 0;
    // Texture coordinates are fractions of the atlas, so scaling them by its width and height
    // gives the pixel rectangle of the apple.
    for (int y = int(e.uv0.y * float(atlas.height())); y < int(e.uv1.y * float(atlas.height())); ++y)
        for (int x = int(e.uv0.x * float(atlas.width())); x < int(e.uv1.x * float(atlas.width())); ++x) {
            const std::uint8_t* c = &atlas.pixels()[(std::size_t(y) * std::size_t(atlas.width()) + std::size_t(x)) * 4];
            if (c[3] < 200) continue;
            ++opaque;
            red += c[0] > 150 && c[1] < 110 && c[2] < 110;
        }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(red, opaque / 3);

    // The text sprite draws it the same way: white letters, the apple in colour between them.
    const engine::Bitmap bm = engine::rasterize_text(fonts(), text, px);
    // The bitmap is the measured width rounded up, plus 2 columns.
    ASSERT_EQ(bm.width, int(std::ceil(measured.x)) + 2);
    int red_inside = 0, red_outside = 0;
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            const auto* c = bm.pixel(x, y);
            // White letters have high green and blue, so they fail this test, and what passes is
            // the solid red of the apple.
            if (c[3] < 200 || !(c[0] > 150 && c[1] < 110 && c[2] < 110)) continue;
            // The 2 pixels added on the right allow for the bitmap being that much wider than the
            // layout.
            const bool inside = float(x) >= e.position.x && float(x) <= e.position.x + e.size.x + 2.0f;
            (inside ? red_inside : red_outside)++;
        }
    EXPECT_GT(red_inside, 10);
    EXPECT_EQ(red_outside, 0);
}

// Sizes from small to large with one fractional value, because the limits above mix a share of the
// size with a fixed allowance.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderMixedText,
                         testing::Values(MixedCase{16.0f}, MixedCase{32.0f}, MixedCase{57.5f}, MixedCase{240.0f}));

TEST(RenderMixedText, WrapsBetweenPicturesNeverInsideASequence) {
    if (!fonts().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    engine::TextStyle style;
    style.pixel_size = 40.0f;
    const std::string cook = "\U0001F469\u200D\U0001F373";
    // The box is 128 pixels wide. Each cook is wider than the 40 pixel em, so three of them with
    // two spaces cannot fit, and the third goes to the second line.
    const auto layout = engine::layout_text(fonts(), cook + " " + cook + " " + cook, style, {40.0f * 3.2f, 0.0f});
    EXPECT_EQ(layout.line_count, 2);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    for (const auto& g : layout.glyphs) EXPECT_TRUE(g.colour);
    // The second cook is still on the first line, so the break falls at the space before the
    // third.
    EXPECT_LT(layout.glyphs[1].position.y, layout.glyphs[2].position.y);
}

// Text, style and box together decide whether a layout can be reused. layouts_made() counts the
// work done and size() the entries held, so a layout made again for an old key raises only the
// first.
TEST(RenderTextLayoutCache, LaysOutAgainOnlyWhenTheTextOrTheAtlasesChange) {
    engine::TextLayoutCache cache(fonts());
    engine::TextStyle style;
    style.pixel_size = 27.0f;
    const glm::vec2 box{300.0f, 60.0f};
    const std::size_t glyphs = cache.get("Count \U0001F34E", style, box).glyphs.size();
    EXPECT_EQ(cache.get("Count \U0001F34E", style, box).glyphs.size(), glyphs);
    EXPECT_EQ(cache.layouts_made(), 1u);
    // One pixel more width, another alignment and another fruit are each a new key, which takes
    // the count from 1 to 4.
    cache.get("Count \U0001F34E", style, {301.0f, 60.0f});
    style.align = engine::TextAlign::Right;
    cache.get("Count \U0001F34E", style, box);
    cache.get("Count \U0001F34C", style, box);
    EXPECT_EQ(cache.layouts_made(), 4u);
    EXPECT_EQ(cache.size(), 4u);

    // Growing any atlas makes every cached glyph box stale.
    const auto reshapes = engine::GlyphAtlas::reshape_count();
    engine::GlyphAtlas& big = fonts().atlas(139.0f);
    // Adds printable characters at a large size and stops as soon as one of them makes an atlas
    // reshape.
    for (char32_t c = U'!'; c <= U'~' && engine::GlyphAtlas::reshape_count() == reshapes; ++c)
        big.glyph_at(big.glyph_index(c));
    // Without a reshape the next check would say nothing about stale entries, so the test stops
    // here.
    ASSERT_NE(engine::GlyphAtlas::reshape_count(), reshapes);
    cache.get("Count \U0001F34C", style, box);
    // The same key is laid out again, replacing its entry: the fifth layout, but still four
    // entries.
    EXPECT_EQ(cache.layouts_made(), 5u);

    // Texts not drawn in the last two frames are forgotten.
    cache.end_frame();
    cache.get("Count \U0001F34C", style, box);
    cache.end_frame();
    EXPECT_EQ(cache.size(), 4u);
    cache.end_frame();
    EXPECT_EQ(cache.size(), 1u);
    cache.end_frame();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
