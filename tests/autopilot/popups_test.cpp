/*
 * Shows a full-screen ad of each format on the offline network and checks that the autopilot
 * closes it with a single tap. Each round has its own world, loads an ad, shows it from the load
 * callback and then times how long it stays open.
 */
#include <memory>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/ads/rewarded_ad.h"
#include "tests/support/test_world.h"

namespace {

// A full-screen ad over an empty scene: the autopilot closes it as soon as it offers a close button
// (at once for an interstitial, once watched for a rewarded ad) and plays nothing else meanwhile.
TEST(AutopilotAdCloser, ClosesAFullScreenAdByItsCloseButtonOnceItHasOne) {
    for (const engine::AdFormat format : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded}) {
        SCOPED_TRACE(format == engine::AdFormat::Interstitial ? "interstitial" : "rewarded");
        test::TestWorld w;
        auto& net = w->service<engine::OfflineAdNetwork>();
        // Set before the load, so the ad is watched for 3 seconds; the lower bound on open_for
        // below depends on this value.
        net.behaviour(engine::AdFormat::Rewarded).watch_seconds = 3.0;
        std::shared_ptr<engine::FullScreenAd> ad;
        bool rewarded = false;
        if (format == engine::AdFormat::Interstitial)
            engine::InterstitialAd::load(w.world(), "i", {}, [&](std::shared_ptr<engine::InterstitialAd> a, auto) {
                // A failed load passes null; nothing is shown then, and the wait below runs out.
                if (a) a->show();
                ad = a;
            });
        else
            engine::RewardedAd::load(w.world(), "r", {}, [&](std::shared_ptr<engine::RewardedAd> a, auto) {
                if (a) a->show([&](const engine::Reward&) { rewarded = true; });
                ad = a;
            });
        ASSERT_TRUE(w.until([&] { return net.full_screen_showing(); }, 600));
        auto& pilot = w->service<autopilot::Autopilot>();
        const double shown_at = w->time().real_time;
        w.frame();
        EXPECT_STREQ(pilot.current(), "ad");

        ASSERT_TRUE(w.until([&] { return !net.full_screen_showing(); }, 60 * 10));
        const double open_for = w->time().real_time - shown_at;
        // Exactly one tap also rules out tapping early, while the rewarded ad has no close button
        // yet.
        EXPECT_EQ(pilot.hand().taps(), 1);
        if (format == engine::AdFormat::Rewarded) {
            EXPECT_GE(open_for, 3.0);
            EXPECT_TRUE(rewarded);
        } else {
            // 0.2 s is 12 frames at 60 a second.
            EXPECT_LT(open_for, 0.2);
        }
    }
}

}  // namespace
