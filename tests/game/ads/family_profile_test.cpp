// The family ad profile's rules, the gate before every ad's address, and where the gate's digits
// come from.
#include <gtest/gtest.h>

#include "engine/ads/app_state_notifier.h"
#include "engine/ads/banner_view.h"
#include "engine/input/input.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/ads/gate_helpers.h"

namespace {

using engine::AdFormat;
using game::AdBreak;
using test::AdsFixture;

// The same fixture under the families policy, with the medium rectangle in use so that it competes
// with the banner.
struct Families : AdsFixture {
    void SetUp() override {
        // The policy is set before the base SetUp creates the manager, so the manager never exists
        // under another policy in these tests.
        w->service<game::AdProfile>().policy = game::AdPolicy::Families;
        AdsFixture::SetUp();
        ads->usingMREC = true;
    }
    bool banner_visible() const { return ads->bannerView && ads->bannerView->visible(); }
    bool mrec_visible() const { return ads->bannerMREC && ads->bannerMREC->visible(); }
    // Counts the shows written to the transcript. Each comparison adds 1 or 0.
    int interstitial_shows() const {
        int n = 0;
        for (const std::string& what : ad_whats("interstitial")) n += what == "show";
        return n;
    }
};

TEST_F(Families, OneBannerOrMediumRectangleOnAScreenNoneOnLoadingAndNoAppOpenAd) {
    initialise();
    // By now both banner views have loaded, so the checks below are about which one is permitted
    // and not about which has arrived.
    w.seconds(2.5);
    ads->ShowBanner();
    ads->ShowMREC();
    w.frame();
    EXPECT_TRUE(mrec_visible());
    EXPECT_FALSE(banner_visible()) << "the banner steps aside for the medium rectangle";
    ads->HideMREC();
    w.frame();
    EXPECT_TRUE(banner_visible());
    // On a loading screen the ask for a medium rectangle doesn't push the banner aside, so the
    // banner stays visible.
    ads->ShowMREC(AdBreak::Loading);
    w.frame();
    EXPECT_FALSE(mrec_visible()) << "a loading screen shows no medium rectangle";
    EXPECT_TRUE(banner_visible());

    // A banner that loads while the medium rectangle shows stays hidden.
    ads->ShowMREC();
    ads->RequestAdmobBanner();
    w.seconds(0.5);
    EXPECT_FALSE(banner_visible());

    EXPECT_EQ(net.call_count("load", AdFormat::AppOpen), 0);
    auto& app = w->service<engine::AppStateNotifier>();
    // Leaving and returning would bring up an app-open ad under the other policy. Here none was
    // even loaded.
    app.notify(engine::AppState::Background);
    w.seconds(1.0);
    app.notify(engine::AppState::Foreground);
    w.seconds(1.0);
    EXPECT_FALSE(net.full_screen_showing());
}

TEST_F(Families, InterstitialsOnlyAtTheLevelsEndAndAtMostOneInThreeMinutes) {
    initialise();
    for (AdBreak other : {AdBreak::Screen, AdBreak::Loading}) ads->ShowInterstitial(other);
    // Twice the 1 s wait before an interstitial, so a show that was merely delayed would be seen
    // here.
    w.seconds(2.0);
    EXPECT_EQ(interstitial_shows(), 0);
    EXPECT_FALSE(loading_panel());

    ads->ShowInterstitial(AdBreak::LevelComplete);
    w.seconds(1.1);
    ASSERT_EQ(interstitial_shows(), 1);
    ASSERT_TRUE(net.close_full_screen());
    w.seconds(170.0);
    ads->ShowInterstitial(AdBreak::LevelComplete);  // 171 s after the last one
    w.seconds(2.0);
    EXPECT_EQ(interstitial_shows(), 1);
    // The third ask comes 1.1 + 170 + 2 + 8 = 181.1 s after the first, past the 180 s limit. The
    // refused ask in between neither restarts the interval nor is made up for later.
    w.seconds(8.0);
    ads->ShowInterstitial(AdBreak::LevelComplete);
    w.seconds(1.1);
    EXPECT_EQ(interstitial_shows(), 2);
}

// In either profile a tap on an ad opens the parental gate; only a passed gate opens the address.
TEST_F(AdsFixture, ATapOnABannerOrAFullScreenAdOpensItsAddressOnlyBehindAPassedGate) {
    initialise();
    w.seconds(1.0);
    ASSERT_TRUE(ads->bannerView && ads->bannerView->visible());
    // The medium rectangle isn't in use here, so the banner is the overlay found. Half its size
    // added to its corner gives the centre to tap.
    const auto banner = net.visible_overlays().front().rect;
    w->service<engine::Input>().tap(banner.min + banner.size * 0.5f);
    w.frames(3);
    ASSERT_TRUE(test::gate_open(w.world()));
    EXPECT_TRUE(platform.opened_urls().empty());
    ASSERT_TRUE(test::answer_gate(w.world()));
    w.frames(2);
    ASSERT_EQ(platform.opened_urls().size(), 1u);
    EXPECT_EQ(platform.opened_urls()[0], "https://ads.example/offline-test-ad");

    ads->ShowInterstitial();
    w.seconds(1.1);
    ASSERT_TRUE(net.full_screen_showing());
    w->service<engine::Input>().tap({640, 400});  // the ad's body
    w.frames(3);
    ASSERT_TRUE(test::gate_open(w.world()));
    // Cancelling refuses the gate. The count of opened addresses stays at the one from the banner,
    // and the ad stays on screen.
    game::ParentalGate::find(w.world())->Cancel();
    w.frames(3);
    EXPECT_EQ(platform.opened_urls().size(), 1u) << "a refused gate opens nothing";
    EXPECT_TRUE(net.full_screen_showing());
    // Both gates are recorded, the passed one and the refused one.
    EXPECT_EQ(transcript.count("gate"), 2u);
}

TEST(GateDigits, FollowTheSeedWhenGivenAndTheClockOtherwise) {
    // Each call builds a new world and draws six challenges in it, so two results can agree only
    // through the seed. Six sets of three digits make a chance match very unlikely.
    auto draws = [](std::optional<std::uint64_t> seed) {
        test::TestWorld w;
        // The seed is given before the first challenge is drawn, or the early digits wouldn't
        // follow it.
        if (seed) game::ParentalGate::seed_digits(w.world(), *seed);
        game::ParentalGate& gate = game::ParentalGate::of(w.world());
        std::vector<std::array<int, 3>> out;
        for (int i = 0; i < 6; ++i) {
            // Nothing is to be opened, so the action is empty. The digits are read while the gate
            // is open, and cancelling clears the way for the next ask.
            gate.ask([] {});
            out.push_back(gate.challenge().digits());
            gate.Cancel();
        }
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    EXPECT_NE(draws(std::nullopt), draws(std::nullopt)) << "two runs without a seed ask different digits";
}

}  // namespace
