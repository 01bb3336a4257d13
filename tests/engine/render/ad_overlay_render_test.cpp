// The offline network's full-screen test ads as drawn: a round light close button filling its tap
// square, with a dark cross, over the dark ad, and the big white "Test ad" in the middle.
#include <gtest/gtest.h>

#include "engine/ads/interstitial_ad.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/screen.h"
#include "tests/engine/render/offscreen_suite.h"
#include "tests/support/test_world.h"

namespace {

using namespace engine;

int brightness(const Bitmap& b, glm::vec2 p) {
    const auto* px = b.pixel(int(p.x), int(p.y));
    return (px[0] + px[1] + px[2]) / 3;
}

class AdOverlayRender : public test::OffscreenSuite {
protected:
    static constexpr int W = 1280, H = 720;
    AdOverlayRender() : OffscreenSuite(W, H) {}
    std::optional<AdOverlay> full_screen() {
        for (const AdOverlay& o : net.visible_overlays())
            if (o.full_screen) return o;
        return std::nullopt;
    }

    OfflineAdNetwork& net = w->service<OfflineAdNetwork>();
};

TEST_F(AdOverlayRender, AnInterstitialShowsARoundCloseButtonWithACrossAndTheTestAdTitle) {
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load(w.world(), "unit", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError>) { ad = a; });
    w.frame();
    ASSERT_TRUE(ad);
    ad->show();
    w.frame();
    const AdOverlay o = full_screen().value();
    const PixelRect c = o.close_button.value();
    const Bitmap b = shots_->capture(w.world(), W, H);
    ASSERT_EQ(b.width, W);

    const glm::vec2 centre = c.min + c.size * 0.5f;
    const float r = c.size.x * 0.5f;
    EXPECT_LT(brightness(b, centre), 80);                                  // the cross
    EXPECT_GT(brightness(b, centre + glm::vec2(0.0f, r * 0.6f)), 200);     // the disc, between the arms
    EXPECT_GT(brightness(b, centre + glm::vec2(-r * 0.6f, 0.0f)), 200);
    EXPECT_LT(brightness(b, centre + glm::vec2(r * 0.25f, r * 0.25f)), 80);  // an arm towards a corner
    EXPECT_LT(brightness(b, c.min + glm::vec2(2.0f)), 80);                 // the square's corner, outside the disc
    EXPECT_LT(brightness(b, c.min - glm::vec2(8.0f, -r)), 80);             // the ad beside it

    // "Test ad" in white across the middle band.
    int white = 0;
    for (int y = H / 2 - 40; y < H / 2 + 40; y += 2)
        for (int x = W / 4; x < 3 * W / 4; x += 2) white += brightness(b, {float(x), float(y)}) > 220;
    EXPECT_GT(white, 500);
}

TEST_F(AdOverlayRender, ARewardedAdDrawsNoCloseButtonUntilWatched) {
    net.behaviour(AdFormat::Rewarded).watch_seconds = 2.0;
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::load(w.world(), "unit", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError>) { ad = a; });
    w.frame();
    ASSERT_TRUE(ad);
    ad->show([](const Reward&) {});
    w.frame();
    ASSERT_FALSE(full_screen()->close_button);
    w.seconds(2.1);
    const PixelRect c = full_screen()->close_button.value();
    const glm::vec2 probe = c.min + c.size * glm::vec2(0.5f, 0.8f);  // on the disc, off the cross

    ad->destroy();
    ad.reset();
    RewardedAd::load(w.world(), "unit", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError>) { ad = a; });
    w.frames(2);
    ASSERT_TRUE(ad);
    ad->show([](const Reward&) {});
    w.frame();
    const Bitmap watching = shots_->capture(w.world(), W, H);
    EXPECT_LT(brightness(watching, probe), 80);
    w.seconds(2.1);
    const Bitmap watched = shots_->capture(w.world(), W, H);
    EXPECT_GT(brightness(watched, probe), 200);
}

}  // namespace
