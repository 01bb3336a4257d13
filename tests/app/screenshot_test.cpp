// What a player sees: the school and the classroom quiz rendered offscreen are real pictures, with
// the HUD's texts drawn where the UI puts them.
#include <gtest/gtest.h>

#include <set>

#include "autopilot/autopilot.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/render/bitmap.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/core/transcript.h"
#include "game/start/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

// Plays one session until a named event is in the transcript, renders the world to a bitmap, and
// judges the picture twice: by how many different colours it holds, and by which texts left pixels
// of their own colour in their rectangles. The quiz picture comes from the same world as the
// school picture, so the second half of the test depends on play going on from the first. Texts
// are looked up in the live world, so a bitmap must be examined before another frame runs.
std::size_t distinct_colours(const engine::Bitmap& b) {
    std::set<unsigned> colours;
    for (int y = 0; y < b.height; y += 2)
        for (int x = 0; x < b.width; x += 2) {
            const auto* p = b.pixel(x, y);
            // Drops the low three bits of each channel so near shades count as one: 200 and 207
            // both become 25, while 208 becomes 26.
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    return colours.size();
}

// Texts on screen whose rectangle holds pixels of the text's own colour: they were drawn.
std::vector<std::string> drawn_texts(engine::World& world, const engine::Bitmap& b) {
    std::vector<std::string> out;
    engine::for_each_graphic_in_draw_order(world, [&](const engine::GraphicDraw& d) {
        const auto* text = dynamic_cast<const engine::Text*>(d.graphic);
        // Fainter text is blended with what lies behind it, so its pixels would not match its own
        // colour.
        if (!text || text->text.empty() || d.alpha < 0.5f) return;
        const glm::vec4 c = text->colour * 255.0f;
        int hits = 0;
        // Clamping to the bitmap keeps pixel() in range; a rectangle wholly outside leaves the
        // loops empty.
        const int x0 = std::max(0, static_cast<int>(d.screen_rect.min.x));
        const int y0 = std::max(0, static_cast<int>(d.screen_rect.min.y));
        const int x1 = std::min(b.width, static_cast<int>(d.screen_rect.max().x));
        const int y1 = std::min(b.height, static_cast<int>(d.screen_rect.max().y));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = b.pixel(x, y);
                // Each channel must be within 48, which lets in some softened glyph edges: for a
                // channel of 255, 208 counts and 207 does not.
                if (std::abs(p[0] - c.r) < 48 && std::abs(p[1] - c.g) < 48 && std::abs(p[2] - c.b) < 48) ++hits;
            }
        if (hits >= 20) out.push_back(text->text);
    });
    return out;
}

struct ScreenshotFixture : ::testing::Test {
    test::TempDir dir{"screenshot"};
    test::TestWorld w;
    void SetUp() override {
        // The skip returns from here, so no session is started and the test body does not run.
        if (!engine::window_support_available()) GTEST_SKIP() << "no GL context can be made here";
        game::SessionOptions options;
        options.data_dir = dir.path;
        options.level = 1;
        game::start_session(w.world(), options);
        w->service<autopilot::Autopilot>().set_seed(3);
    }
    bool until_event(const char* event, double then_seconds) {
        auto& t = w->service<game::Transcript>();
        // The count covers the whole session, so an event that has already happened ends the wait
        // at once. The limit is 7200 frames, two minutes of play.
        if (!w.until([&] { return t.count(event) > 0; }, 60 * 120)) return false;
        w.seconds(then_seconds);
        return true;
    }
};

TEST_F(ScreenshotFixture, SchoolAndQuizAreRealPicturesWithTheirTexts) {
    engine::Screenshotter shot;
    ASSERT_TRUE(shot.ok());

    ASSERT_TRUE(until_event("errand", 4.0));  // the objective has been typed out
    const engine::Bitmap school = shot.capture(w.world(), 1280, 720);
    ASSERT_FALSE(school.empty());
    EXPECT_GT(distinct_colours(school), 150u);
    const auto school_texts = drawn_texts(w.world(), school);
    EXPECT_NE(std::find(school_texts.begin(), school_texts.end(), "Goto The Class A And Take Class"), school_texts.end());
    EXPECT_GE(school_texts.size(), 4u) << "objective, pause and the HUD buttons";

    ASSERT_TRUE(until_event("lesson", 1.0));
    const engine::Bitmap quiz = shot.capture(w.world(), 1280, 720);
    ASSERT_FALSE(quiz.empty());
    EXPECT_GT(distinct_colours(quiz), 100u);
    EXPECT_GE(drawn_texts(w.world(), quiz).size(), 9u) << "two operands, signs, the result slot and four answers";
}

}  // namespace
