// What keeps a child from tapping through a full-screen ad: where its close button goes, the time
// hold under it and while the app is away, the half second after it closes, and the gate before
// any ad's address.
#include <gtest/gtest.h>

#include "engine/ads/interstitial_ad.h"
#include "engine/ads/mobile_ads.h"
#include "engine/platform/platform.h"
#include "engine/ui/screen_tree.h"
#include "tests/engine/ads/ads_fixture.h"

namespace {

using namespace engine;
using ads_test::AdsTest;
using ads_test::Journal;

class GuardTest : public AdsTest {
protected:
    GuardTest() { net.density = 1.0f; }
    std::shared_ptr<InterstitialAd> shown_interstitial() {
        std::shared_ptr<InterstitialAd> held;
        InterstitialAd::load(w.world(), "unit-inter", {},
                             [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) { held = std::move(ad); });
        w.frame();
        if (!held) return nullptr;
        watch(*held);
        held->show();
        return held;
    }
    std::optional<AdOverlay> full_screen() const {
        for (const auto& o : net.visible_overlays())
            if (o.full_screen) return o;
        return std::nullopt;
    }
    // The game's controls, as the screen tree lists them.
    void controls(std::vector<ScreenNode> nodes) {
        w->service<ScreenTree>().add_source([nodes](std::vector<ScreenNode>& out) {
            out.insert(out.end(), nodes.begin(), nodes.end());
        });
    }
    std::shared_ptr<BannerView> banner() {
        auto b = BannerView::create(w.world(), "unit-banner", AdSize::banner(), AdAnchor::Bottom);
        watch(*b);
        b->load_ad();
        w.frame();
        journal.clear();
        return b;
    }
};

// At 1280x720 the button is 100.8 px a side, 21.6 px from the edges; a control closer than 24 px to
// a place rules it out. The first free place of top left, top right, bottom left, bottom right, top
// middle, bottom middle is taken.
struct CloseCase {
    const char* name;
    std::vector<ScreenNode> nodes;
    glm::vec2 expected_min;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

ScreenNode control(Rect rect, ScreenRole role = ScreenRole::Button, bool reachable = true) {
    ScreenNode n;
    n.role = role;
    n.rect = rect;
    n.reachable = reachable;
    return n;
}

constexpr float side = 100.8f, margin = 21.6f, right_x = 1280.0f - side - margin;
const ScreenNode sound = control({{16, 16}, {170, 62}}), pause = control({{1160, 16}, {104, 104}});
const ScreenNode stick = control({{40, 430}, {250, 250}}), sprint = control({{1090, 530}, {150, 150}});

class ClosePlace : public GuardTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePlace, TheCloseButtonTakesTheFirstPlaceWithNoControlWithin24Pixels) {
    controls(GetParam().nodes);
    auto ad = shown_interstitial();
    ASSERT_TRUE(ad);
    const PixelRect close = full_screen()->close_button.value();
    EXPECT_NEAR(close.min.x, GetParam().expected_min.x, 0.01f);
    EXPECT_NEAR(close.min.y, GetParam().expected_min.y, 0.01f);
    EXPECT_NEAR(close.size.x, side, 0.01f);
    tap(close.min + close.size * 0.5f);
    EXPECT_FALSE(net.full_screen_showing());
}

INSTANTIATE_TEST_SUITE_P(
    FullScreen, ClosePlace,
    ::testing::Values(
        CloseCase{"an empty screen", {}, {margin, margin}},
        CloseCase{"a button 23 px from the top-left place", {control({{145.4f, 40}, {60, 60}})}, {right_x, margin}},
        CloseCase{"a button 25 px from it", {control({{147.4f, 40}, {60, 60}})}, {margin, margin}},
        CloseCase{"a text, a picture and an unreachable button there",
                  {control({{30, 30}, {80, 80}}, ScreenRole::Text), control({{30, 30}, {80, 80}}, ScreenRole::Image),
                   control({{30, 30}, {80, 80}}, ScreenRole::Button, false)},
                  {margin, margin}},
        CloseCase{"the school's four corners", {sound, pause, stick, sprint}, {(1280.0f - side) * 0.5f, margin}}));

TEST_F(GuardTest, GameTimeStandsStillWhileAFullScreenAdShowsOrTheAppIsAway) {
    w.seconds(1.0);
    auto ad = shown_interstitial();
    ASSERT_TRUE(ad);
    const double shown_at = w->time().time;
    w.seconds(3.0);
    EXPECT_DOUBLE_EQ(w->time().time, shown_at);
    ASSERT_TRUE(net.close_full_screen());
    w.seconds(1.0);
    EXPECT_NEAR(w->time().time, shown_at + 1.0, 0.02);

    auto& app = w->service<AppStateNotifier>();
    app.notify(AppState::Background);
    const double away_at = w->time().time;
    w.seconds(2.0);
    EXPECT_DOUBLE_EQ(w->time().time, away_at);
    app.notify(AppState::Foreground);
    w.seconds(1.0);
    EXPECT_NEAR(w->time().time, away_at + 1.0, 0.02);
}

TEST_F(GuardTest, TapsAreDroppedForHalfASecondAfterAFullScreenAdCloses) {
    auto b = banner();
    auto ad = shown_interstitial();
    ASSERT_TRUE(ad);
    w.frames(2);
    net.close_full_screen();
    w.seconds(0.45);
    EXPECT_TRUE(net.captures_pointer());
    tap({640, 695});  // the banner, under the second tap of a double tap
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "clicked") == journal.end());
    w.seconds(0.1);
    EXPECT_FALSE(net.captures_pointer());
    tap({640, 695});
    EXPECT_EQ(journal.back(), "closed");  // clicked, opened, closed
}

TEST_F(GuardTest, AnAppThatIsAwayShowsNoFullScreenAdAndHearsOnlyItsOwnReturn) {
    watch_app_state();
    auto& app = w->service<AppStateNotifier>();
    auto ad = shown_interstitial();
    ASSERT_TRUE(ad);
    w.frames(2);
    app.notify(AppState::Background);  // minimised while the ad covers it
    w.frames(2);
    net.close_full_screen();
    w.frames(2);
    EXPECT_EQ(journal, (Journal{"opened", "background", "impression", "paid", "closed"}));
    EXPECT_TRUE(w->time().held);

    journal.clear();
    std::shared_ptr<InterstitialAd> next = shown_interstitial();  // asked for while away
    ASSERT_TRUE(next);
    w.frames(2);
    EXPECT_FALSE(net.full_screen_showing());
    EXPECT_EQ(journal, (Journal{"show failed " + std::to_string(ad_error_code::app_not_in_foreground)}));

    journal.clear();
    app.notify(AppState::Foreground);
    w.frames(2);
    EXPECT_EQ(journal, (Journal{"foreground"}));
    EXPECT_FALSE(w->time().held);
}

// Every tap on an ad asks the gate first; only a yes opens the ad's address.
TEST_F(GuardTest, ATapOnAnyAdAsksTheGateAndOnlyAYesOpensTheAddress) {
    std::function<void(bool)> answer;
    int asked = 0;
    MobileAds::set_click_gate(w.world(), [&](std::function<void(bool)> a) {
        ++asked;
        answer = std::move(a);
    });
    auto& platform = w->service<Platform>();
    auto b = banner();
    tap({640, 695});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(platform.opened_urls().empty());
    tap({640, 695});  // while it asks, the ads take no taps
    EXPECT_EQ(asked, 1);
    answer(false);
    w.frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(platform.opened_urls().empty());

    auto ad = shown_interstitial();
    ASSERT_TRUE(ad);
    w.frames(2);
    journal.clear();
    tap({640, 360});
    EXPECT_EQ(asked, 2);
    // The ad steps aside so the gate can be seen and answered; the game stays held.
    EXPECT_FALSE(full_screen());
    EXPECT_FALSE(net.captures_pointer());
    EXPECT_TRUE(w->time().held);
    answer(true);
    w.frames(2);
    EXPECT_EQ(journal, (Journal{"clicked"}));
    EXPECT_EQ(platform.opened_urls(), (std::vector<std::string>{"https://ads.example/offline-test-ad"}));
    EXPECT_TRUE(full_screen());
}

}  // namespace
