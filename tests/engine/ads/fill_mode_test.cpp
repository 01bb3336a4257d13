// The network's fill modes: everything fills, nothing fills (no network), or a seeded third fails.
#include <gtest/gtest.h>

#include "engine/ads/app_open_ad.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"
#include "tests/engine/ads/ads_fixture.h"

namespace {

using namespace engine;
using ads_test::AdsTest;

// Reduces loads of four formats with different ad types to plain integers, so a test can compare a
// whole run of answers as a vector.
class FillModeTest : public AdsTest {
protected:
    // Starts one load of `format` and returns where its answer will land: -1 until it comes, then
    // 0 for filled or the error code.
    std::shared_ptr<int> start(AdFormat format) {
        // Shared with the callbacks, which write to it after this function has returned.
        auto out = std::make_shared<int>(-1);
        // Generic so that one body serves the three ad types delivered by callback. It also checks
        // that an answer holds either an ad or an error, not both and not neither.
        const auto answer = [out](const auto& ad, const std::optional<LoadAdError>& e) {
            *out = e ? e->code : 0;
            EXPECT_EQ(ad == nullptr, e.has_value());
        };
        switch (format) {
            case AdFormat::Banner: {
                auto b = BannerView::create(w.world(), "unit", AdSize::banner(), AdAnchor::Bottom);
                // A banner reports through its own events instead of a load callback, so both
                // handlers are attached before the load starts.
                b->on_loaded.add([out] { *out = 0; });
                b->on_load_failed.add([out](const LoadAdError& e) { *out = e.code; });
                b->load_ad();
                // Keeps the view alive until its answer comes. A view nobody holds is destroyed, a
                // destroyed view fires nothing, and the result would stay at -1.
                banners_.push_back(b);
                break;
            }
            case AdFormat::Interstitial:
                InterstitialAd::load(w.world(), "unit", {}, [answer](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError> e) { answer(a, e); });
                break;
            case AdFormat::Rewarded:
                RewardedAd::load(w.world(), "unit", {}, [answer](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError> e) { answer(a, e); });
                break;
            case AdFormat::AppOpen:
                AppOpenAd::load(w.world(), "unit", {}, [answer](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError> e) { answer(a, e); });
                break;
        }
        return out;
    }
    // The answers to `n` interstitial loads made in one go, in the order they were made.
    std::vector<int> outcomes(int n, AdFormat format = AdFormat::Interstitial) {
        std::vector<std::shared_ptr<int>> pending;
        for (int i = 0; i < n; ++i) pending.push_back(start(format));
        // One frame is enough for the default latency. A load that had not answered would show up
        // as -1 in the result.
        w.frame();
        std::vector<int> out;
        for (const auto& p : pending) out.push_back(*p);
        return out;
    }
    std::vector<std::shared_ptr<BannerView>> banners_;
};

// A format added here also needs a case in start, or its results stay at -1.
constexpr AdFormat all_formats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};

TEST_F(FillModeTest, FillIsTheDefaultAndLeavesEachLoadToItsBehaviour) {
    EXPECT_EQ(net.fill_mode(), AdFillMode::Fill);
    // One format is set to fail while the others keep their defaults, which shows that Fill does
    // not force a fill on a behaviour that refuses one.
    net.behaviour(AdFormat::Rewarded).fill = false;
    for (AdFormat format : all_formats) {
        SCOPED_TRACE(std::string(ad_format_name(format)));
        const int expected = format == AdFormat::Rewarded ? ad_error_code::no_fill : 0;
        EXPECT_EQ(outcomes(3, format), std::vector<int>(3, expected));
    }
    // Back to Fill after another mode: the same again.
    net.set_fill_mode(AdFillMode::Fail, 1);
    net.set_fill_mode(AdFillMode::Fill, 1);
    // Uses interstitials, whose behaviour still fills; rewarded ads were set to fail above.
    EXPECT_EQ(outcomes(20), std::vector<int>(20, 0));
}

TEST_F(FillModeTest, FailFailsEveryLoadOfEveryFormatWithANetworkError) {
    net.set_fill_mode(AdFillMode::Fail, 1);
    for (AdFormat format : all_formats) {
        SCOPED_TRACE(std::string(ad_format_name(format)));
        // The mode fails with network_error, whereas a behaviour or a scripted outcome fails with
        // no_fill. The code therefore tells which of them decided.
        EXPECT_EQ(outcomes(5, format), std::vector<int>(5, ad_error_code::network_error));
    }
    EXPECT_TRUE(net.visible_overlays().empty());  // no banner appeared
}

TEST_F(FillModeTest, ScriptedOutcomesWinOverTheModeAndTakeNoDraw) {
    net.set_fill_mode(AdFillMode::Fail, 1);
    net.queue_load_outcomes(AdFormat::Interstitial, {true, false, true});
    // Three outcomes are scripted for four loads. The first three follow the script even though
    // the mode fails everything, and the fourth falls back to the mode.
    EXPECT_EQ(outcomes(4), (std::vector<int>{0, ad_error_code::no_fill, 0, ad_error_code::network_error}));

    // Flaky: scripted loads in between leave the seeded sequence as it was.
    net.set_fill_mode(AdFillMode::Flaky, 9);
    const std::vector<int> plain = outcomes(30);
    // Setting the mode again restarts the seeded sequence, so this run can be compared with the
    // plain one.
    net.set_fill_mode(AdFillMode::Flaky, 9);
    net.queue_load_outcomes(AdFormat::Interstitial, {false, false});
    // Two scripted loads plus 30 drawn ones. If the scripted loads used draws, the remaining 30
    // would be shifted by two and differ from the plain run.
    std::vector<int> with_script = outcomes(32);
    EXPECT_EQ(with_script[0], ad_error_code::no_fill);
    EXPECT_EQ(with_script[1], ad_error_code::no_fill);
    with_script.erase(with_script.begin(), with_script.begin() + 2);
    EXPECT_EQ(with_script, plain);
}

TEST_F(FillModeTest, FlakyFailsAboutAThirdDependingOnlyOnTheSeedAndTheOrderOfLoads) {
    net.set_fill_mode(AdFillMode::Flaky, 42);
    const std::vector<int> first = outcomes(300);
    const auto failures = std::count(first.begin(), first.end(), ad_error_code::network_error);
    // The two counts add up to 300, which also rules out loads that were never answered.
    EXPECT_EQ(std::count(first.begin(), first.end(), 0) + failures, 300);  // nothing else
    // A third of 300 is 100, and the bounds leave 30 either way. The seed is fixed, so the count
    // does not vary between runs.
    EXPECT_GT(failures, 70);
    EXPECT_LT(failures, 130);

    // The same seed again, in another world, later, across formats, loads spread over frames.
    test::TestWorld other;
    auto& net2 = other->service<OfflineAdNetwork>();
    other.seconds(3.0);
    net2.set_fill_mode(AdFillMode::Flaky, 42);
    std::vector<int> again;
    for (int i = 0; i < 300; ++i) {
        auto out = std::make_shared<int>(-1);
        // Format, unit id, clock and frame all differ from the first run while the position in the
        // sequence does not. Equal results show that load number i gets draw number i whatever the
        // rest.
        const AdFormat format = i % 2 ? AdFormat::Rewarded : AdFormat::Interstitial;
        if (format == AdFormat::Rewarded)
            RewardedAd::load(other.world(), "u", {}, [out](std::shared_ptr<RewardedAd>, std::optional<LoadAdError> e) { *out = e ? e->code : 0; });
        else
            InterstitialAd::load(other.world(), "u", {}, [out](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError> e) { *out = e ? e->code : 0; });
        // Each load is answered before the next is made, unlike the first run, where all 300 were
        // pending together.
        other.frame();
        again.push_back(*out);
    }
    EXPECT_EQ(again, first);

    // Another seed draws otherwise; setting the same seed restarts the draws.
    net.set_fill_mode(AdFillMode::Flaky, 43);
    EXPECT_NE(outcomes(300), first);
    net.set_fill_mode(AdFillMode::Flaky, 42);
    EXPECT_EQ(outcomes(300), first);
}

TEST_F(FillModeTest, FlakyKeepsAFailingBehaviourFailing) {
    net.behaviour(AdFormat::Interstitial).fill = false;
    net.set_fill_mode(AdFillMode::Flaky, 5);
    // Which error wins is left open; what matters is that a draw in favour of filling does not
    // rescue a behaviour that refuses. About 40 of the 60 would fill otherwise.
    for (int code : outcomes(60)) EXPECT_NE(code, 0);
}

}  // namespace
