#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/loading_percentage.h"

#include "engine/platform/platform.h"
#include "game/ads/splash_manager.h"
#include "game/ads/start_up_scene.h"
#include "tests/game/ads/gate_helpers.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class Splash : public menu_test::Run {
protected:
    test::TempDir dir{"splash"};
    std::filesystem::path file = dir.path / "preferences.db";
    engine::Ref<game::SplashManager> splash;

    void SetUp() override {
        Run::SetUp();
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

TEST_F(Splash, DeclineIsOnDiskBeforeTheWaitAndTheMenuOpensTenSecondsLater) {
    const double answered = w->time().time;
    splash->consentNotGiven();
    {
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
    EXPECT_NEAR(scene_starts.back().second - answered, 10.0, 2.5 * w.step());
}

TEST_F(Splash, AcceptWritesNothingAndLeavesThePanelUnderTheLoadingScreen) {
    splash->consentGiven();
    EXPECT_FALSE(prefs().has_key("consentGiven"));
    EXPECT_TRUE(splash->consentContainer->active_self());
    EXPECT_TRUE(splash->Splashloading->active_self());
    w.seconds(5.0);
    splash->consentGiven();  // a second tap: its own wait, ended by the first one's scene change
    w.seconds(5.1);
    EXPECT_EQ(w->scenes().active_index(), 1);
    w.seconds(6.0);
    EXPECT_EQ(std::count_if(scene_starts.begin(), scene_starts.end(), [](auto& s) { return s.first == 1; }), 1);
}

TEST_F(Splash, LoadingBarFillsOverTheWait) {
    splash->consentGiven();
    auto* bar = splash->Splashloading->find_child("Track/Bar")->get_component<engine::Image>();
    w.frame();
    EXPECT_LT(bar->fill_amount(), 0.01f);
    w.seconds(5.0);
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
    for (const auto& [amount, text] : std::initializer_list<std::pair<float, const char*>>{
             {0.0f, "0%"}, {0.5f, "50%"}, {1.0f, "100%"}, {0.999f, "99%"}, {0.257f, "25%"}}) {
        fill->set_fill_amount(amount);
        w.frame();
        EXPECT_EQ(counter->text, text) << amount;
    }
}

TEST_F(Splash, PrivacyLinkOpensTheDocumentAndKeepsWaitingForAnAnswer) {
    splash->privacyPolicyClicked();
    ASSERT_TRUE(test::answer_gate(w.world()));
    ASSERT_FALSE(w->service<engine::Platform>().opened_urls().empty());
    EXPECT_EQ(w->service<engine::Platform>().opened_urls().back(), splash->privacyPolicyLink);
    w.seconds(12.0);
    EXPECT_EQ(w->scenes().active_index(), 0);
    EXPECT_TRUE(splash->consentContainer->active_self());
}

}  // namespace
