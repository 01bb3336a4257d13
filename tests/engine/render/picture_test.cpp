/*
 * Judges pictures drawn from emoji and named sprites by pixel statistics rather than stored
 * images: counts of opaque and clear pixels, channel sums and mean differences, with margins loose
 * enough for the drawings of different fonts. The tests ask for small bitmaps straight from the
 * rasterizers, with no world or OpenGL context. Those that need a real picture skip when the
 * shared font library has no colour-emoji font. Failures are expected as empty bitmaps, and for
 * named sprites and incomplete pixel sprites also as a logged error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/font_library.h"
#include "engine/render/picture.h"

namespace {

struct Fruit {
    const char* utf8;
    const char* name;
    int dominant;  // channel that leads on average: 0 red, 1 green, 2 blue, -1 any
};
// GoogleTest finds this by argument-dependent lookup and prints a case as its name instead of raw
// bytes, so it has to stay in the namespace of Fruit.
void PrintTo(const Fruit& f, std::ostream* os) { *os << f.name; }

class RenderEmoji : public testing::TestWithParam<Fruit> {};

TEST_P(RenderEmoji, FruitIsAColouredPicture) {
    if (!engine::FontLibrary::shared().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const Fruit& f = GetParam();
    const engine::Bitmap bm = engine::rasterize_emoji(f.utf8, 64);
    ASSERT_EQ(bm.width, 64);
    ASSERT_EQ(bm.height, 64);
    long opaque = 0, transparent = 0, colourful = 0;
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            const auto* p = bm.pixel(x, y);
            if (p[3] == 0) ++transparent;
            // Soft edge pixels with alpha 1 to 199 count as neither transparent nor opaque, so
            // blending at the rim cannot distort the colour sums.
            if (p[3] < 200) continue;
            ++opaque;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            // The spread between the strongest and weakest channel is 0 for any grey, so a
            // black-and-white glyph would score no colourful pixels.
            if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 80) ++colourful;
        }
    // At 64 pixels square the limits are 819 opaque and 256 clear pixels out of 4096.
    EXPECT_GT(opaque, 64 * 64 / 5);
    EXPECT_GT(transparent, 64 * 4) << "the corners around a fruit stay clear";
    EXPECT_GT(colourful, opaque / 4);
    // A dominant of -1 ends the loop at once. The sums cover the same pixels in each channel, so
    // comparing them is the same as comparing averages.
    for (int c = 0; f.dominant >= 0 && c < 3; ++c) {
        if (c == f.dominant) continue;
        EXPECT_GT(sum[f.dominant], sum[c]) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Fruits, RenderEmoji,
                         testing::Values(Fruit{"\U0001F34E", "apple", 0}, Fruit{"\U0001F34C", "banana", -1},
                                         Fruit{"\U0001F347", "grapes", -1}, Fruit{"\U0001F34F", "green_apple", 1},
                                         Fruit{"\U0001F353\uFE0F", "strawberry_with_selector", 0}));

// Averages over all bytes, alpha included, giving 0 for equal pictures and at most 255. The index
// runs over a alone, so a must not be empty and b must be at least as large.
double mean_difference(const engine::Bitmap& a, const engine::Bitmap& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / double(a.rgba.size());
}

TEST(RenderEmojiSequence, ZwjSequenceIsOnePictureNotItsParts) {
    if (!engine::FontLibrary::shared().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const engine::Bitmap cook = engine::rasterize_emoji("\U0001F469\u200D\U0001F373", 64);
    const engine::Bitmap woman = engine::rasterize_emoji("\U0001F469", 64);
    const engine::Bitmap pan = engine::rasterize_emoji("\U0001F373", 64);
    ASSERT_EQ(cook.width, 64);
    ASSERT_FALSE(woman.empty());
    ASSERT_FALSE(pan.empty());
    EXPECT_GT(mean_difference(cook, woman), 8.0);
    EXPECT_GT(mean_difference(cook, pan), 8.0);
    // One picture fills the square as a single emoji does (not two side by side, half height).
    long cook_opaque = 0, woman_opaque = 0;
    // Starting at 3 and stepping by 4 visits just the alpha bytes of both pictures.
    for (std::size_t i = 3; i < cook.rgba.size(); i += 4) {
        cook_opaque += cook.rgba[i] > 128;
        woman_opaque += woman.rgba[i] > 128;
    }
    // Two pictures side by side would get at most 32 by 32 pixels each, together 2048 of 4096, so
    // about half of a single emoji's coverage marks the split case.
    EXPECT_GT(cook_opaque, woman_opaque / 2);
    // Going through the sprite's name must end in the very same bytes as rasterizing the sequence
    // directly.
    const engine::Bitmap named = engine::rasterize_named_sprite(engine::emoji_sprite("\U0001F469\u200D\U0001F373")->name, 64);
    EXPECT_EQ(named.rgba, cook.rgba);
}

TEST(RenderEmojiSequence, SeveralPicturesStandSideBySide) {
    if (!engine::FontLibrary::shared().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const engine::Bitmap bm = engine::rasterize_emoji("\U0001F34E\U0001F34C", 64);  // apple, banana
    ASSERT_EQ(bm.width, 64);
    double left[3] = {0, 0, 0}, right[3] = {0, 0, 0};
    long top_band = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto* p = bm.pixel(x, y);
            // Two square pictures in a 64 pixel width make a strip 32 high, in rows 16 to 47.
            // Checking rows 0 to 11 leaves four rows of slack.
            if (y < 12) top_band += p[3] > 0;
            if (p[3] < 200) continue;
            for (int c = 0; c < 3; ++c) (x < 32 ? left : right)[c] += p[c];
        }
    EXPECT_EQ(top_band, 0) << "a strip twice as wide as high is centred with clear bands above and below";
    EXPECT_GT(left[0], left[1] * 1.5) << "red apple on the left";
    // Yellow is strong in red and green, so green is weighed against blue here, where the red
    // apple is weighed against green.
    EXPECT_GT(right[1], right[2] * 1.5) << "yellow banana on the right";
}

// No font check here, because an empty bitmap is the expected result with or without an emoji
// font.
TEST(RenderEmojiErrors, MissingGlyphsAndSizesGiveEmptyPictures) {
    EXPECT_TRUE(engine::rasterize_emoji("", 64).empty());
    EXPECT_TRUE(engine::rasterize_emoji("\U000F0000", 64).empty());  // private use
    EXPECT_TRUE(engine::rasterize_emoji("\U0001F34E", 0).empty());
    EXPECT_TRUE(engine::rasterize_emoji("\U0001F34E", -5).empty());
    EXPECT_TRUE(engine::rasterize_emoji("AB", 64).empty()) << "letters are not in the emoji font";
}

TEST(RenderNamedSprite, ResolvesPrefixesAndLogsUnknownOnes) {
    if (!engine::FontLibrary::shared().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const auto apple = engine::emoji_sprite("\U0001F34E");
    EXPECT_EQ(apple->name, "emoji:\U0001F34E");
    EXPECT_EQ(engine::rasterize_named_sprite(apple->name, 32).width, 32);

    const engine::Bitmap one = engine::rasterize_named_sprite("text:7", 48);
    const engine::Bitmap three = engine::rasterize_named_sprite(engine::text_sprite("777")->name, 48);
    ASSERT_FALSE(one.empty());
    // Three digits are asked to be more than twice as wide as one, not exactly three times, which
    // leaves room for rounding and a fixed border.
    EXPECT_GT(three.width, one.width * 2);
    long ink = 0;
    for (std::size_t i = 0; i < one.rgba.size(); i += 4) {
        EXPECT_EQ(one.rgba[i], 255);  // white letters, shaped by alpha
        ink += one.rgba[i + 3] > 128;
    }
    EXPECT_GT(ink, 50);

    engine::LogCapture log;
    EXPECT_TRUE(engine::rasterize_named_sprite("photo:cat", 32).empty());
    EXPECT_TRUE(log.contains("unknown sprite name", engine::LogLevel::Error));
    // The prefix is known this time but the code point has no picture, which is a different error
    // from an unknown prefix.
    EXPECT_TRUE(engine::rasterize_named_sprite("emoji:\U000F0000", 32).empty());
    EXPECT_TRUE(log.contains("no emoji picture", engine::LogLevel::Error));
}

TEST(RenderNamedSprite, PixelSpritesCopyOnlyWhenComplete) {
    engine::Sprite s;
    s.width = 2;
    s.height = 2;
    // 2 x 2 pixels of 4 bytes are exactly 16. With the height raised to 3 the sprite would need
    // 24, so the copy must be refused rather than read past the end.
    s.rgba = std::make_shared<std::vector<std::uint8_t>>(16, 7);
    EXPECT_EQ(engine::bitmap_from_sprite(s).rgba.size(), 16u);
    s.height = 3;  // claims more than it has
    engine::LogCapture log;
    EXPECT_TRUE(engine::bitmap_from_sprite(s).empty());
    EXPECT_TRUE(log.contains("fewer pixels", engine::LogLevel::Error));
}

}  // namespace
