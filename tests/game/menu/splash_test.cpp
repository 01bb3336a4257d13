/*
 * Drives the splash scene in a simulated world: the consent question, the ten-second loading wait
 * and the privacy link. Fixture tests start on scene 0 with a preferences store on a temporary
 * file, then call the manager's handlers or invoke the buttons' click events. Results are read
 * back from the stored key, the recorded ad calls, the active scene index and the list of scene
 * starts. A separate test without the fixture feeds fill amounts to the percentage counter and
 * reads its text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <filesystem>
#include <utility>

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/menu/loading_percentage.h"

#include "engine/platform/platform.h"
#include "game/ads/splash_manager.h"
#include "game/start/start_up_scene.h"
#include "tests/game/ads/gate_helpers.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class Splash : public menu_test::Run {
protected:
    test::TempDir dir{"splash"};
    // Built from dir.path, so it must stay declared after dir: members are initialised in
    // declaration order.
    std::filesystem::path file = dir.path / "preferences.db";
    engine::Ref<game::SplashManager> splash;

    void SetUp() override {
        Run::SetUp();
        // The store is opened before the scene loads, so the splash code already finds it there. A
        // failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(prefs().open(file));
        w->scenes().load(0);
        w.frame();
        splash = w->find_object_of_type<game::SplashManager>();
        ASSERT_TRUE(splash);
        w.frame();
    }
    // The world outlives this fixture's members: its store is closed while the directory is there.
    void TearDown() override { prefs().close(); }
};

TEST_F(Splash, StartsWithTheBannerAndTheQuestion) {
    EXPECT_TRUE(splash->consentContainer->active_self());
    EXPECT_FALSE(splash->Splashloading->active_self());
    EXPECT_EQ(ad_calls().front(), "ShowBanner");
    EXPECT_NE(w->find("MusicManager"), nullptr);
    EXPECT_NE(w->find("Setting__"), nullptr);
    EXPECT_NE(w->find("AdsInappManager"), nullptr);
}

// The panel is for a parent: it says so at the top, asks about personalised ads, says what the game
// does whatever the answer, and its two buttons say what they do and do it.
TEST_F(Splash, ConsentPanelAsksTheParentAndItsButtonsSayWhatTheyDo) {
    w->service<engine::Screen>().size = {1280.0f, 720.0f};
    engine::sync_ui_layout(w.world());
    std::vector<std::string> texts;
    // The 1e9 start lets the first non-heading text replace it through std::min.
    float heading_y = 0.0f, highest_other = 1e9f;  // screen points: y grows downwards
    for (auto* t : splash->consentContainer->get_components_in_children<engine::Text>(false)) {
        texts.push_back(t->text);
        const float y = t->game_object().transform().position().y;
        if (t->text == "For parents") heading_y = y;
        else highest_other = std::min(highest_other, y);
    }
    auto shown = [&](const std::string& part) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    ASSERT_TRUE(shown("For parents"));
    EXPECT_LT(heading_y, highest_other) << "the line for parents is at the top";
    EXPECT_TRUE(shown("personalise"));
    EXPECT_TRUE(shown("child-safe ads that are not personalised"));

    struct Answer {
        const char* label;
        bool stores_no;
    };
    // Allow comes first because it is expected to leave no key. After "Don't allow" the key
    // exists, and it could still be there when the other answer is checked.
    for (const Answer& a : {Answer{"Allow", false}, Answer{"Don't allow", true}}) {
        SCOPED_TRACE(a.label);
        const auto buttons = engine::find_buttons(w.world());
        const auto b = std::find_if(buttons.begin(), buttons.end(), [&](const auto& x) { return x.label == a.label; });
        ASSERT_NE(b, buttons.end());
        EXPECT_TRUE(b->reachable);
        b->button->on_click.invoke();
        EXPECT_EQ(prefs().has_key("consentGiven"), a.stores_no);
        EXPECT_TRUE(splash->Splashloading->active_self());
        splash->Splashloading->set_active(false);  // back to the question for the other answer
    }
}

TEST_F(Splash, DeclineIsOnDiskBeforeTheWaitAndTheMenuOpensTenSecondsLater) {
    const double answered = w->time().time;
    splash->consentNotGiven();
    {
        // A second store on the same file sees what has reached the disk, not what the fixture's
        // store merely holds in memory.
        engine::PreferencesStore reader(file);
        EXPECT_TRUE(reader.has_key("consentGiven"));
        EXPECT_EQ(reader.get_int("consentGiven"), 0);
    }
    EXPECT_FALSE(splash->consentContainer->active_self());
    EXPECT_TRUE(splash->Splashloading->active_self());
    EXPECT_EQ(ad_calls().back(), "ShowMREC");
    w.seconds(9.9);
    EXPECT_EQ(w->scenes().active_index(), 0);
    ASSERT_TRUE(w.until([&] { return w->scenes().active_index() == 1; }, 60));
    // The margin is two and a half frames, since the scene can change only on a frame: with a step
    // of 0.02 s that is 0.05 s.
    EXPECT_NEAR(scene_starts.back().second - answered, 10.0, 2.5 * w.step());
}

TEST_F(Splash, AcceptWritesNothingAndLeavesThePanelUnderTheLoadingScreen) {
    splash->consentGiven();
    EXPECT_FALSE(prefs().has_key("consentGiven"));
    EXPECT_TRUE(splash->consentContainer->active_self());
    EXPECT_TRUE(splash->Splashloading->active_self());
    w.seconds(5.0);
    splash->consentGiven();  // a second tap: its own wait, ended by the first one's scene change
    // 10.1 s after the first tap, 5.1 s after the second: the first wait has ended and the second
    // has not.
    w.seconds(5.1);
    EXPECT_EQ(w->scenes().active_index(), 1);
    // Now 16.1 s in, past the 15 s at which the second tap's wait would have ended. Scene 1 must
    // still have started just once.
    w.seconds(6.0);
    EXPECT_EQ(std::count_if(scene_starts.begin(), scene_starts.end(), [](auto& s) { return s.first == 1; }), 1);
}

TEST_F(Splash, LoadingBarFillsOverTheWait) {
    splash->consentGiven();
    auto* bar = splash->Splashloading->find_child("Track/Bar")->get_component<engine::Image>();
    w.frame();
    EXPECT_LT(bar->fill_amount(), 0.01f);
    w.seconds(5.0);
    // Half of the ten seconds gives half the bar; the margin of 0.01 equals 0.1 s of waiting.
    EXPECT_NEAR(bar->fill_amount(), 0.5f, 0.01f);
    w.seconds(5.1);
    EXPECT_EQ(w->scenes().active_index(), 1);
}

TEST(LoadingPercentage, ShowsTheWholePercentOfTheFill) {
    test::TestWorld w;
    engine::GameObject* o = w->create("Loading");
    auto* fill = o->add_component<engine::Image>();
    auto* counter = o->add_component<engine::Text>();
    auto* p = o->add_component<game::LoadingPercentage>();
    p->fill = engine::Ref<engine::Image>(fill);
    p->counter = engine::Ref<engine::Text>(counter);
    // The percentage is cut, not rounded: 0.999 gives 99 and 0.257 gives 25, where rounding would
    // give 100 and 26.
    for (const auto& [amount, text] : std::initializer_list<std::pair<float, const char*>>{
             {0.0f, "0%"}, {0.5f, "50%"}, {1.0f, "100%"}, {0.999f, "99%"}, {0.257f, "25%"}}) {
        fill->set_fill_amount(amount);
        // The counter's text follows the fill when a frame runs, so it is read after one.
        w.frame();
        EXPECT_EQ(counter->text, text) << amount;
    }
}

TEST_F(Splash, PrivacyLinkOpensTheDocumentAndKeepsWaitingForAnAnswer) {
    splash->privacyPolicyClicked();
    // The gate has to be answered before the address is looked for among the opened ones.
    ASSERT_TRUE(test::answer_gate(w.world()));
    ASSERT_FALSE(w->service<engine::Platform>().opened_urls().empty());
    EXPECT_EQ(w->service<engine::Platform>().opened_urls().back(), splash->privacyPolicyLink);
    // Longer than the ten-second wait, so a wait wrongly begun by the link would have changed the
    // scene by now.
    w.seconds(12.0);
    EXPECT_EQ(w->scenes().active_index(), 0);
    EXPECT_TRUE(splash->consentContainer->active_self());
}

}  // namespace
