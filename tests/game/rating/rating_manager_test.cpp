/*
 * Checks when a scene's rating manager brings up the rating request and what it stores about it.
 * The fixture fixes the clock, registers the scenes and loads the start-up scene, which creates
 * the popup the later scenes rely on. Each visit() then loads a scene, runs two frames and reads
 * whether the request is up. The first-run flag and the date in the preferences carry over between
 * visits, so the tests make time pass by advancing the clock from one visit to the next.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/pop_up_manager.h"
#include "game/ads/popup_canvas.h"
#include "game/ads/rating_manager.h"
#include "game/core/clock.h"
#include "game/core/transcript.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

namespace {

using std::chrono::minutes;

// Build list: 0 start-up (the popup and ad manager live from here), 1 menu, 2 school, 3 level
// complete; and a scene "Elsewhere" outside the list. Each but the first holds a RatingManager.
struct RatingFixture : ::testing::Test {
    test::TestWorld w;
    engine::PreferencesStore& prefs = w->service<engine::PreferencesStore>();
    game::WallClock& clock = w->service<game::WallClock>();
    game::Transcript& transcript = w->service<game::Transcript>();
    engine::LogCapture log;
    game::PopUpManager* popup = nullptr;
    static constexpr int menu = 1, school = 2, complete = 3;

    void SetUp() override {
        // Fixed before any scene loads, so that stored dates can be compared to the second.
        clock.set({2026, 12, 22, 21, 56, 13});
        auto with_manager = [](engine::World& world) {
            world.create("RatingManager")->add_component<game::RatingManager>()->LevelCompleteSceneIndex = complete;
        };
        w->scenes().add("startup", [this](engine::World& world) {
            world.create("AdsInappManager")->add_component<game::AdsInappManager>();
            popup = game::create_popup_canvas(world);
        });
        // The order of these calls gives the indexes 1, 2 and 3 that the constants menu, school
        // and complete stand for.
        for (const char* name : {"menu", "school", "complete"}) w->scenes().add(name, with_manager);
        w->scenes().add_named("Elsewhere", with_manager);
        w->scenes().load(0);
        w.frame();
    }

    // Opens the scene; true when the rating request came up (then it is closed with Later).
    template <class Scene>
    bool visit(Scene scene) {
        w->scenes().load(scene);
        w.frames(2);
        // An active canvas alone is not enough: the heading has to be that of the rating request.
        const bool asked = popup->popUpCanvas->active_self() && popup->popUpHeadingText->text == "RATE THIS GAME";
        // Closed at once, or the popup left open would count as a request on the next visit.
        if (asked) popup->RatingLaterPressed();
        return asked;
    }
};

TEST_F(RatingFixture, MenuAsksFiveMinutesAfterTheFirstRunAndThenAfterEachRequest) {
    EXPECT_FALSE(visit(menu)) << "the first run only starts the timer";
    EXPECT_EQ(prefs.get_int("GettingFirstInstance"), 1);
    EXPECT_EQ(prefs.get_string("oldDateTime"), "12/22/2026 21:56:13");
    EXPECT_EQ(transcript.count("flush"), 1u);

    struct Visit {
        int after_minutes;
        bool asked;
    };
    // The wait runs from the first run or the last request, not from the last visit: 4 is too
    // short, 4 + 2 = 6 asks, 4 is too short, 4 + 70 = 74 asks, 5 asks. Together that is 85
    // minutes, from 21:56:13 to 23:21:13.
    for (const Visit v : {Visit{4, false}, Visit{2, true}, Visit{4, false}, Visit{70, true}, Visit{5, true}}) {  // exactly 5 minutes is enough
        clock.advance(minutes(v.after_minutes));
        EXPECT_EQ(visit(menu), v.asked) << "at " << game::format_date_time(clock.now());
        if (v.asked) {
            EXPECT_EQ(prefs.get_string("oldDateTime"), game::format_date_time(clock.now()));
        }
    }
    EXPECT_EQ(prefs.get_string("oldDateTime"), "12/22/2026 23:21:13");
    EXPECT_EQ(transcript.count("flush"), 1u) << "the rewrite at each request is not flushed";
    EXPECT_EQ(popup->popUpMessageText->text, "How do you like this game? Help others by rating it on the AppStore");

    clock.advance(minutes(60));
    EXPECT_FALSE(visit(school)) << "a scene that is neither menu nor level end never asks";
    EXPECT_FALSE(visit("Elsewhere")) << "a scene outside the list matches no index";
}

TEST_F(RatingFixture, NeverStopsItForGood) {
    visit(menu);
    clock.advance(minutes(6));
    // Loaded directly, because visit() would press Later and close the popup before Never could be
    // pressed.
    w->scenes().load(menu);
    w.frames(2);
    ASSERT_TRUE(popup->popUpCanvas->active_self());
    popup->RatingNeverPressed();
    clock.advance(std::chrono::hours(24 * 30));
    EXPECT_FALSE(visit(menu));
    EXPECT_FALSE(visit(complete));
}

TEST_F(RatingFixture, LevelEndScenesAskOnEveryVisitWhateverTheTime) {
    EXPECT_TRUE(visit(complete)) << "even on the first run";
    EXPECT_TRUE(visit(complete));
    EXPECT_FALSE(visit(menu)) << "the level end's request restarted the menu's wait";
}

TEST_F(RatingFixture, AClockSetBackAsksNothingInTheMenu) {
    visit(menu);
    clock.advance(-minutes(90));
    EXPECT_FALSE(visit(menu));
    EXPECT_EQ(prefs.get_string("oldDateTime"), "12/22/2026 21:56:13");
    // Back 90 and on 94 minutes is 4 past the stored date, still too short; the 2 after that make
    // 6.
    clock.advance(minutes(94));
    EXPECT_FALSE(visit(menu)) << "counted from the stored date, not from the earlier reading";
    clock.advance(minutes(2));
    EXPECT_TRUE(visit(menu));
}

class UnreadableDate : public RatingFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableDate, EndsTheCheckWithoutARequestAndRewritesNothing) {
    prefs.set_int("GettingFirstInstance", 1);
    prefs.set_string("oldDateTime", GetParam());
    clock.advance(std::chrono::hours(5));
    EXPECT_FALSE(visit(menu));
    EXPECT_FALSE(visit(complete));
    EXPECT_EQ(prefs.get_string("oldDateTime"), GetParam());
    EXPECT_TRUE(log.contains("rating: the stored date", engine::LogLevel::Error));
    EXPECT_EQ(transcript.count("flush"), 0u);
}

INSTANTIATE_TEST_SUITE_P(RatingManager, UnreadableDate,
                         ::testing::Values("22.12.2026 21:56:13", "2026-12-22T21:56:13", "", "12/22/2026 \xff"));

TEST_F(RatingFixture, WithoutThePopupTheCheckEndsQuietly) {
    // The popup pointer is dead from here on, so the test must not call visit(), which reads
    // through it.
    w->destroy_immediate(&popup->game_object());
    clock.advance(minutes(10));
    EXPECT_FALSE(w->find("PopupCanvas"));
    w->scenes().load(complete);
    w.frames(2);
    for (const auto* e : transcript.all("ad")) EXPECT_EQ(e->text("call"), "") << "nothing was opened";
}

}  // namespace
