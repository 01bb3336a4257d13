/*
 * Checks text on its way from bytes to placed glyphs: decoding UTF-8, finding the fonts, measuring
 * and laying out, and the atlases that hold the drawn glyphs. Apart from the decoding test, all of
 * them work on one shared FontLibrary, so atlases and glyphs made by one test are still there for
 * the next in the same run. The atlas tests therefore compare counts taken before and after a step
 * instead of expecting fixed numbers. Nothing here makes a world or an OpenGL context.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"

namespace {

using engine::FontLibrary;
using engine::FontStyle;

FontLibrary& library() { return FontLibrary::shared(); }

// In these cases every byte that can't be decoded becomes its own U+FFFD: two for the sequence cut
// short, three for the surrogate. A good byte after a bad one is kept, as the b after \xFF shows.
TEST(RenderUtf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // The literal with \xFF is split in two because a hex escape would take the following b as
    // another digit.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xF0\x9F\x8D\x8E", U"\U0001F34E"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},          // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
    };
    for (const Case& c : cases) {
        const auto got = engine::decode_utf8(c.in);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out) << c.in;
    }
}

// The other font tests need a text font too, so where DejaVu can't be found this one names the
// cause.
TEST(RenderFonts, FindsDejaVuRegularAndBold) {
    ASSERT_TRUE(library().has_text_font());
    EXPECT_NE(library().font_path(FontStyle::Regular).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(library().font_path(FontStyle::Bold).find("Bold"), std::string::npos);
}

// Compares ratios instead of fixed widths, since exact glyph sizes depend on the font and its
// hinting.
TEST(RenderTextMeasure, GrowsWithTextAndSize) {
    const glm::vec2 one = engine::measure_text(library(), "Hello", 32.0f);
    const glm::vec2 two = engine::measure_text(library(), "Hello Hello", 32.0f);
    const glm::vec2 big = engine::measure_text(library(), "Hello", 64.0f);
    EXPECT_GT(one.x, 40.0f);
    EXPECT_GT(two.x, one.x * 1.9f);
    // Each size has its own glyphs, so widths scale nearly but not exactly (hinting).
    EXPECT_NEAR(big.x / one.x, 2.0f, 0.15f);
    EXPECT_NEAR(big.y / one.y, 2.0f, 0.15f);
    EXPECT_GT(engine::measure_text(library(), "Hello", 32.0f, FontStyle::Bold).x, one.x);
    // Above the largest atlas size glyphs are scaled up, still in proportion.
    const glm::vec2 huge = engine::measure_text(library(), "Hello", 320.0f);
    // 320 is ten times 32, hence the ratio of 10, with a wider tolerance than for the doubled
    // size.
    EXPECT_NEAR(huge.x / one.x, 10.0f, 0.8f);
}

// Text without characters is held only to a width of 0; its height is left open. A size of zero,
// below zero or NaN must give zero both ways. NaN needs its own case because it compares false
// with everything, so a test for `<= 0` would let it pass.
TEST(RenderTextMeasure, EmptyAndBadSizes) {
    EXPECT_EQ(engine::measure_text(library(), "", 32.0f).x, 0.0f);
    EXPECT_EQ(engine::measure_text(library(), "Hi", 0.0f), glm::vec2(0.0f));
    EXPECT_EQ(engine::measure_text(library(), "Hi", -3.0f), glm::vec2(0.0f));
    EXPECT_EQ(engine::measure_text(library(), "Hi", std::nanf("")), glm::vec2(0.0f));
}

TEST(RenderTextLayout, LineBreaksAndWrapping) {
    const glm::vec2 one_line = engine::measure_text(library(), "cat", 30.0f);
    const glm::vec2 two_lines = engine::measure_text(library(), "cat\ncat", 30.0f);
    // The width of a text is that of its widest line, and both lines are the same word.
    EXPECT_FLOAT_EQ(two_lines.x, one_line.x);
    EXPECT_GT(two_lines.y, one_line.y * 1.8f);

    engine::TextStyle style;
    style.pixel_size = 30.0f;
    const std::string words = "the quick brown fox jumps over the lazy dog";
    // The box limits only the width here: its height of 0 doesn't keep the text from running to
    // more than two lines.
    const auto wrapped = engine::layout_text(library(), words, style, {200.0f, 0.0f});
    EXPECT_GT(wrapped.line_count, 2);
    EXPECT_LE(wrapped.size.x, 200.0f);
    // Single glyphs get one pixel more than the 200 that the measured size must keep to.
    for (const auto& g : wrapped.glyphs) EXPECT_LE(g.position.x + g.size.x, 201.0f);
    // A single word longer than the box is broken inside rather than overflowing.
    const auto long_word = engine::layout_text(library(), "abcdefghijklmnopqrstuvwxyz", style, {100.0f, 0.0f});
    EXPECT_GT(long_word.line_count, 1);
    EXPECT_LE(long_word.size.x, 100.0f);
}

// Looks at where the glyphs land, not at the reported size. The tolerances are there because a
// glyph's rectangle needn't fill its line to the edge.
TEST(RenderTextLayout, AlignsInsideTheBox) {
    const glm::vec2 box{400.0f, 200.0f};
    engine::TextStyle style;
    style.pixel_size = 40.0f;
    // `style` is shared between calls, so both alignments are set each time and none is left over
    // from the call before.
    auto extent = [&](engine::TextAlign h, engine::TextVerticalAlign v) {
        style.align = h;
        style.vertical_align = v;
        const auto layout = engine::layout_text(library(), "Wide", style, box);
        // Starts inside out, so the first glyph replaces both corners. A layout without glyphs
        // would keep these values and fail the checks.
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (const auto& g : layout.glyphs) {
            lo = glm::min(lo, g.position);
            hi = glm::max(hi, g.position + g.size);
        }
        return std::pair{lo, hi};
    };
    using A = engine::TextAlign;
    using V = engine::TextVerticalAlign;
    const auto [tl_lo, tl_hi] = extent(A::Left, V::Top);
    EXPECT_LT(tl_lo.x, 5.0f);
    EXPECT_LT(tl_lo.y, 20.0f);
    const auto [c_lo, c_hi] = extent(A::Center, V::Middle);
    // The gap on the left must match the gap on the right, box.x - c_hi.x.
    EXPECT_NEAR(c_lo.x, box.x - c_hi.x, 4.0f);
    EXPECT_NEAR((c_lo.y + c_hi.y) * 0.5f, box.y * 0.5f, 8.0f);
    const auto [br_lo, br_hi] = extent(A::Right, V::Bottom);
    EXPECT_NEAR(br_hi.x, box.x, 4.0f);
    EXPECT_GT(br_hi.y, box.y - 20.0f);
    EXPECT_LE(br_hi.y, box.y);
}

// 31.7 and 32.4 both round to 32 and share its atlas, while 33 and the bold style get their own.
// Sizes above `max_pixel_size` share the atlas of that size.
TEST(RenderGlyphAtlas, CachedPerRoundedSizeAndStyle) {
    auto& a = library().atlas(32.0f);
    EXPECT_EQ(&library().atlas(31.7f), &a);
    EXPECT_EQ(&library().atlas(32.4f), &a);
    EXPECT_NE(&library().atlas(33.0f), &a);
    EXPECT_NE(&library().atlas(32.0f, FontStyle::Bold), &a);
    EXPECT_EQ(&library().atlas(1000.0f), &library().atlas(float(FontLibrary::max_pixel_size)));

    engine::TextStyle style;
    style.pixel_size = 32.0f;
    // This draws every letter the second text needs. "glyphs cached" only reorders them, so
    // neither the version nor the counts may move.
    engine::layout_text(library(), "cached glyphs", style);
    const auto version = a.version();
    const auto glyphs = a.glyph_count();
    const auto atlases = library().atlas_count();
    const auto again = engine::layout_text(library(), "glyphs cached", style);
    EXPECT_EQ(a.version(), version) << "known glyphs must not be drawn again";
    EXPECT_EQ(a.glyph_count(), glyphs);
    EXPECT_EQ(library().atlas_count(), atlases);
    EXPECT_EQ(again.atlas, &a);
}

// Needs an atlas that still has to grow. No other test here uses size 150; one that filled this
// atlas earlier in the run could make the growth check fail.
TEST(RenderGlyphAtlas, GrowsKeepingEarlierGlyphs) {
    auto& atlas = library().atlas(150.0f);
    // Asking for a character's index is what puts its glyph into the atlas the first time.
    const auto glyph = [&](char32_t c) -> const engine::Glyph& { return atlas.glyph_at(atlas.glyph_index(c)); };
    // A copy, so that it stays as it was while further glyphs are added.
    const engine::Glyph first = glyph(U'A');
    ASSERT_GT(first.width, 0);
    // Adds up the pixel values in the glyph's rectangle. Width and pixels are read anew on each
    // call, so the sum is right after the atlas has grown and its rows have become longer.
    auto coverage = [&](const engine::Glyph& g) {
        long sum = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) sum += atlas.pixels()[std::size_t(g.y + y) * atlas.width() + g.x + x];
        return sum;
    };
    const long before = coverage(first);
    const int side_before = atlas.width() * atlas.height();
    // These 36 glyphs must overfill the first atlas. Unless it grows, the comparison of A's
    // coverage below proves nothing about growing.
    for (char32_t c = U'a'; c <= U'z'; ++c) glyph(c);
    for (char32_t c = U'0'; c <= U'9'; ++c) glyph(c);
    EXPECT_GT(atlas.width() * atlas.height(), side_before);
    EXPECT_EQ(coverage(glyph(U'A')), before);
    // Placed glyphs never overlap.
    const engine::Glyph& a = glyph(U'a');
    const engine::Glyph& b = glyph(U'b');
    // Two rectangles are apart if one ends before the other begins along either axis, so one of
    // the four conditions is enough.
    const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    EXPECT_TRUE(apart);
}

}  // namespace
