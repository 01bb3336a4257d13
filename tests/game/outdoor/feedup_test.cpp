/*
 * Runs the meal panel through whole meals and checks how it empties, ends and starts again.
 * Showing the panel starts the dish draining by a fixed amount per frame; once the fill is 0.01 or
 * less, a two-second wait on game time begins, after which the meal is reported, the dish refilled
 * and the panel and its destination hidden. The tests rely on that split between frames and
 * seconds: they count frames for the draining and read the clock for the wait. Canteen builds the
 * scene with the panel hidden, so a test sets up its clock or fill first and then switches the
 * panel on.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/sound_manager.h"
#include "game/core/transcript.h"
#include "game/outdoor/feedup.h"
#include "game/outdoor/food_panel.h"
#include "tests/game/activity/school_stand_in.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// The canteen: its destination (marker, seat), the controller with a stand-in scene and no level
// set, the meal panel.
struct Canteen {
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    GameObject* destination = nullptr;
    GameObject* food = nullptr;
    game::FEEDUP* feed = nullptr;

    explicit Canteen(float step = 1.0f / 60.0f) : w(step) {
        test::stand_in_school(w.world());
        destination = w->create("GameObject_2");
        // Created before the seat, because the tests reach the two by position: child 0 is the
        // marker and child 1 the seat. It starts hidden, so finding it active after the meal shows
        // that the end sequence put it back.
        w->create("marker", destination)->set_active(false);
        w->create("seat", destination);
        GameObject* canvas = w->create("Canvas");
        canvas->add_component<engine::Canvas>();
        food = game::build_food_panel(w.world(), canvas, destination);
        feed = food->get_component<game::FEEDUP>();
        w.frame();
    }
    engine::Image& dish() const { return *feed->ProdImg; }
    std::size_t meals() const { return transcript.count("complete"); }
    // The game's frames until the end sequence is waiting, i.e. the fill first reads 0.01 or less.
    // A step longer than the world's longest tick is several of them.
    long long frames_to_empty() {
        // Counts by the world's own frame counter and not by loop turns, since one call with a
        // long step can run several frames.
        const long long first = w->time().frame_count;
        // The limit of 10000 ends the loop if the dish never drains; the frame count then fails
        // the test instead of hanging it.
        for (int n = 0; dish().fill_amount() > 0.01f && n < 10000; ++n) w.frame();
        return w->time().frame_count - first;
    }
};

TEST(Feedup, AFullDishLastsAbout500FramesAtAnyFrameRateThenReports2sLater) {
    // Below the longest tick a frame is a step (at 120 a second it drains in half the time); above
    // it, a tick (at 30 a second the same time as at 60).
    for (const float step : {1.0f / 60.0f, 1.0f / 120.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(step);
        Canteen c(step);
        ASSERT_FALSE(c.food->active_self()) << "built hidden";
        c.food->set_active(true);
        const long long frames = c.frames_to_empty();
        // Draining from 1 to 0.01 at 0.002 a frame takes 0.99 / 0.002 = 495 frames, with one frame
        // either way for float rounding.
        EXPECT_GE(frames, 494);
        EXPECT_LE(frames, 496);
        const double emptied_at = c.w->time().time;
        ASSERT_TRUE(c.w.until([&] { return c.meals() == 1; }));
        EXPECT_NEAR(c.w->time().time - emptied_at, 2.0, 1.5 * step);
        EXPECT_EQ(c.transcript.all("complete").front()->text("by"), "FEEDUP");
        EXPECT_EQ(c.dish().fill_amount(), 1.0f);
        EXPECT_FALSE(c.food->active_self());
        EXPECT_FALSE(c.destination->active_self());
        EXPECT_TRUE(c.destination->child(0)->active_self()) << "marker back";
        EXPECT_FALSE(c.destination->child(1)->active_self()) << "seat hidden";
    }
}

TEST(Feedup, ALaterShowingEatsTheSameDishAgainFromFull) {
    Canteen c;
    c.food->set_active(true);
    c.w.frame();
    const engine::SpriteRef dish = c.dish().sprite;
    ASSERT_TRUE(dish);
    EXPECT_EQ(dish->name.rfind("emoji:", 0), 0u);
    ASSERT_TRUE(c.w.until([&] { return c.meals() == 1; }));
    c.food->set_active(true);
    c.w.frame();
    EXPECT_EQ(c.dish().sprite, dish);
    // 1 - 0.002: full again, less the one frame that has just run.
    EXPECT_NEAR(c.dish().fill_amount(), 0.998f, 1e-6f);
    EXPECT_GE(c.frames_to_empty(), 490);
    ASSERT_TRUE(c.w.until([&] { return c.meals() == 2; }));
}

TEST(Feedup, ADishShownAlmostEmptyStartsTheEndOnItsFirstFrame) {
    Canteen c;
    // Already under the 0.01 at which the end begins, so there is nothing left to drain.
    c.dish().set_fill_amount(0.005f);
    c.food->set_active(true);
    c.w.frame();
    const double shown_at = c.w->time().time;
    ASSERT_TRUE(c.w.until([&] { return c.meals() == 1; }));
    EXPECT_NEAR(c.w->time().time - shown_at, 2.0, 0.02);
}

TEST(Feedup, PausedTheDishKeepsEmptyingButThe2sWaitHolds) {
    Canteen c;
    c.w->time().time_scale = 0.0f;
    c.food->set_active(true);
    // More than the 495 frames a dish lasts, so the fill gets to the bottom and must stay at 0,
    // not go below it.
    c.w.frames(700);
    EXPECT_EQ(c.dish().fill_amount(), 0.0f);
    EXPECT_EQ(c.meals(), 0u);
    c.w->time().time_scale = 1.0f;
    // 1.9 s and then 0.15 s more bracket the two seconds. Had the wait run during the pause, the
    // meal would already be counted at the first check.
    c.w.seconds(1.9);
    EXPECT_EQ(c.meals(), 0u);
    c.w.seconds(0.15);
    EXPECT_EQ(c.meals(), 1u) << "the end sequence was started once and resumes after the pause";
}

}  // namespace

namespace {

TEST(Feedup, ATapOnTheLunchIsABiteThatKeepsTheMealsPace) {
    Canteen c;
    GameObject* sounds = c.w->create("SoundManager");
    sounds->add_component<engine::AudioSource>();
    sounds->add_component<game::SoundManager>();
    c.food->set_active(true);
    GameObject* plate = c.dish().game_object().parent();
    auto* button = plate->get_component<engine::Button>();
    ASSERT_NE(button, nullptr) << "the lunch takes a tap";
    // Read before the tap, to compare with the scale during the bounce and after it.
    const glm::vec3 rest = plate->transform().local_scale();
    c.w.frames(60);
    const float before = c.dish().fill_amount();
    button->on_click.invoke();
    c.w.frames(10);
    EXPECT_GT(plate->transform().local_scale().x, rest.x + 0.02f) << "the plate bounces";
    ASSERT_FALSE(c.transcript.all("sound").empty());
    EXPECT_EQ(c.transcript.all("sound").back()->text("cue"), "smallBTNS_fun");
    EXPECT_NEAR(c.dish().fill_amount(), before - 10 * 0.002f, 1e-4f) << "the dish drains as before";
    c.w.frames(30);
    EXPECT_EQ(plate->transform().local_scale(), rest);
    const long long left = c.frames_to_empty();
    // 60 + 10 + 30 = 100 frames have gone by since the panel was shown, so that many fewer are
    // left, tap or no tap.
    EXPECT_GE(left, 494 - 100);
    EXPECT_LE(left, 496 - 100);
}

}  // namespace
