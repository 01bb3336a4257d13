/*
 * Loads, hides, shows, taps and destroys banner views on an offline ad network and checks what
 * comes of it in two places: the overlays the network lists as drawn, and the journal of events
 * that watch fills. The overlays follow hide, show and destroy with no frame between, whereas load
 * answers, impressions and payments need frames to pass. Latencies and scripted outcomes are set
 * on the network ahead of the load they are meant for. Placement is checked apart from the rest,
 * over a table of sizes and positions.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/ads/ads_fixture.h"

namespace {

using namespace engine;
using ads_test::AdsTest;
using ads_test::Journal;

using BannerTest = AdsTest;

TEST_F(BannerTest, LoadAnswersOnALaterFrameAndShowsTheView) {
    auto banner = BannerView::create(w.world(), "unit-banner", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    banner->load_ad();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(net.visible_overlays().empty());

    w.frame();
    EXPECT_EQ(journal, (Journal{"loaded", "impression", "paid 1000"}));
    ASSERT_EQ(net.visible_overlays().size(), 1u);
    const AdOverlay o = net.visible_overlays()[0];
    EXPECT_EQ(o.unit_id, "unit-banner");
    EXPECT_EQ(o.label, "Test ad \u00b7 banner");
    EXPECT_FALSE(o.full_screen);
    EXPECT_EQ(net.call_count("load", AdFormat::Banner, "unit-banner"), 1);
}

struct PlacementCase {
    const char* name;
    AdSize size;
    AdPosition position;
    glm::ivec2 size_dp;
    glm::vec2 min_px;
};
// gtest finds this through the namespace of PlacementCase, so the two must stay together; a
// failing case is then printed by its name instead of its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class BannerPlacement : public AdsTest, public ::testing::WithParamInterface<PlacementCase> {};

// Screen 1280x720 px at 2 px per dp: 640x360 dp.
TEST_P(BannerPlacement, OverlaySizeAndPositionInPixels) {
    const auto& c = GetParam();
    net.least_ui_share = 0.0f;  // the placement alone, whatever room it leaves the UI
    auto banner = BannerView::create(w.world(), "u", c.size, c.position);
    banner->load_ad();
    w.frame();
    ASSERT_EQ(net.visible_overlays().size(), 1u);
    const AdOverlay o = net.visible_overlays()[0];
    EXPECT_EQ(o.size_dp, c.size_dp);
    EXPECT_EQ(o.rect.size, glm::vec2(c.size_dp) * 2.0f);
    EXPECT_EQ(o.rect.min, c.min_px);
}

// The corners follow from the size in pixels. A bottom banner of 320x50 dp is 640x100 px, so x is
// (1280 - 640) / 2 = 320 and y is 720 - 100 = 620. The centred rectangle is 600x500 px, which
// gives (340, 110). A custom position is in dp too: 10, 20 lands on pixel 20, 40.
INSTANTIATE_TEST_SUITE_P(
    Anchors, BannerPlacement,
    ::testing::Values(
        PlacementCase{"banner_bottom", AdSize::banner(), AdAnchor::Bottom, {320, 50}, {320, 620}},
        PlacementCase{"banner_top", AdSize::banner(), AdAnchor::Top, {320, 50}, {320, 0}},
        PlacementCase{"mrec_top_right", AdSize::medium_rectangle(), AdAnchor::TopRight, {300, 250}, {680, 0}},
        PlacementCase{"mrec_bottom_left", AdSize::medium_rectangle(), AdAnchor::BottomLeft, {300, 250}, {0, 220}},
        PlacementCase{"mrec_center", AdSize::medium_rectangle(), AdAnchor::Center, {300, 250}, {340, 110}},
        PlacementCase{"custom", AdSize::banner(), AdPosition::custom(10, 20), {320, 50}, {20, 40}},
        // 15% of 360 dp caps the landscape height at 54 dp.
        PlacementCase{"adaptive_landscape", AdSize::full_width_adaptive(AdOrientation::Landscape), AdAnchor::Bottom,
                      {640, 54}, {0, 612}},
        // Portrait width is the short side: 360 dp, 56 dp high.
        PlacementCase{"adaptive_portrait", AdSize::full_width_adaptive(AdOrientation::Portrait), AdAnchor::TopLeft,
                      {360, 56}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerTest, MediumRectangleIsLabelledAsSuch) {
    net.least_ui_share = 0.0f;  // drawn whatever room it leaves the UI
    auto mrec = BannerView::create(w.world(), "m", AdSize::medium_rectangle(), AdAnchor::Center);
    mrec->load_ad();
    w.frame();
    ASSERT_EQ(net.visible_overlays().size(), 1u);
    EXPECT_EQ(net.visible_overlays()[0].label, "Test ad \u00b7 medium rectangle");
}

TEST_F(BannerTest, ScriptedFailureThenFill) {
    net.behaviour(AdFormat::Banner).latency = {0.5, 1};
    // Only one outcome is queued and the first load uses it up; the second load finds none left
    // and goes by the format's behaviour, which fills.
    net.queue_load_outcomes(AdFormat::Banner, {false});
    auto banner = BannerView::create(w.world(), "u", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    banner->load_ad();
    w.seconds(0.4);
    EXPECT_TRUE(journal.empty());
    w.seconds(0.2);
    EXPECT_EQ(journal, (Journal{"failed " + std::to_string(ad_error_code::no_fill)}));
    EXPECT_FALSE(banner->loaded());
    EXPECT_TRUE(net.visible_overlays().empty());

    journal.clear();
    banner->load_ad();
    w.seconds(0.6);
    EXPECT_EQ(journal.front(), "loaded");
    EXPECT_EQ(net.visible_overlays().size(), 1u);
}

TEST_F(BannerTest, UnitBehaviourOverridesItsFormat) {
    AdBehaviour failing;
    failing.fill = false;
    // Both views load in the Banner format, the medium rectangle too, so it is the unit id alone
    // that makes one fail and lets the other fill.
    net.set_unit_behaviour("mrec", failing);
    auto banner = BannerView::create(w.world(), "banner", AdSize::banner(), AdAnchor::Bottom);
    auto mrec = BannerView::create(w.world(), "mrec", AdSize::medium_rectangle(), AdAnchor::Center);
    banner->load_ad();
    mrec->load_ad();
    w.frame();
    EXPECT_TRUE(banner->loaded());
    EXPECT_FALSE(mrec->loaded());
}

TEST_F(BannerTest, ShowHideAndDestroyChangeTheOverlaysAtOnce) {
    net.least_ui_share = 0.0f;  // drawn whatever room they leave the UI
    auto top = BannerView::create(w.world(), "top", AdSize::banner(), AdAnchor::Top);
    auto mrec = BannerView::create(w.world(), "mrec", AdSize::medium_rectangle(), AdAnchor::Center);
    top->load_ad();
    mrec->load_ad();
    w.frame();
    auto units = [&] {
        std::vector<std::string> out;
        for (const auto& o : net.visible_overlays()) out.push_back(o.unit_id);
        return out;
    };
    EXPECT_EQ(units(), (Journal{"top", "mrec"}));
    top->hide();
    EXPECT_EQ(units(), (Journal{"mrec"}));
    top->show();
    EXPECT_EQ(units(), (Journal{"top", "mrec"}));
    mrec->destroy();
    EXPECT_EQ(units(), (Journal{"top"}));
    // Neither call on the destroyed view brings it back: three frames would be time enough for an
    // answer, and the load count at the end stays at 1.
    LogCapture log;
    mrec->show();
    mrec->load_ad();
    w.frames(3);
    EXPECT_EQ(units(), (Journal{"top"}));
    EXPECT_TRUE(log.contains("destroyed banner view", LogLevel::Error));
    top.reset();  // a view nobody holds is gone too
    EXPECT_TRUE(units().empty());
    EXPECT_EQ(net.call_count("destroy", AdFormat::Banner, "mrec"), 1);
    EXPECT_EQ(net.call_count("load", AdFormat::Banner, "mrec"), 1);
}

TEST_F(BannerTest, DestroyedViewFiresNothing) {
    net.behaviour(AdFormat::Banner).latency = {0.2, 1};
    auto banner = BannerView::create(w.world(), "u", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    banner->load_ad();
    // After this frame the load is still on its way, due at 0.2 s; the second that follows the
    // destroy runs well past that time.
    w.frame();
    banner->destroy();
    w.seconds(1.0);
    EXPECT_TRUE(journal.empty());

    // Destroyed from its own loaded handler: no impression or paid follows.
    auto second = BannerView::create(w.world(), "v", AdSize::banner(), AdAnchor::Bottom);
    watch(*second);
    second->on_loaded.add([&] { second->destroy(); });
    second->load_ad();
    w.seconds(1.0);
    EXPECT_EQ(journal, (Journal{"loaded"}));
}

TEST_F(BannerTest, ViewHiddenWhenItLoadsCountsItsImpressionOnlyOnceShown) {
    auto banner = BannerView::create(w.world(), "u", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    // Hiding from inside the loaded handler gets in before the impression is counted, so the load
    // succeeds while the impression and its payment wait for show.
    banner->on_loaded.add([&] { banner->hide(); });
    banner->load_ad();
    w.frames(3);
    EXPECT_EQ(journal, (Journal{"loaded"}));
    EXPECT_TRUE(net.visible_overlays().empty());

    banner->show();
    EXPECT_EQ(net.visible_overlays().size(), 1u);
    w.frame();
    EXPECT_EQ(journal, (Journal{"loaded", "impression", "paid 1000"}));
    banner->hide();
    banner->show();
    w.frames(2);
    EXPECT_EQ(journal.size(), 3u);  // one impression per load
}

TEST_F(BannerTest, NewerLoadSupersedesOneStillOnItsWay) {
    net.behaviour(AdFormat::Banner).latency = {0.5, 1};
    // Outcomes go to loads in the order of the calls. The first load would fail at 0.5 s; the
    // second, made at 0.25 s, fills at 0.75 s. The journal holds no failure, so the first answer
    // was dropped, though that load had already used up its outcome.
    net.queue_load_outcomes(AdFormat::Banner, {false, true});
    auto banner = BannerView::create(w.world(), "u", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    banner->load_ad();
    w.seconds(0.25);
    banner->load_ad();
    w.seconds(1.0);
    EXPECT_EQ(journal, (Journal{"loaded", "impression", "paid 1000"}));
}

TEST_F(BannerTest, TapOnABannerClicksItAndIsCaptured) {
    auto banner = BannerView::create(w.world(), "u", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    banner->load_ad();
    w.frame();
    journal.clear();

    // At 2 px per dp the banner covers x 320 to 960 and y 620 to 720: this point misses it, and
    // (640, 670) is its middle.
    tap({100, 100});  // off the banner
    EXPECT_TRUE(journal.empty());
    // Stepped by hand because the capture has to be read between frames: it must still hold on the
    // frame of the release, and be gone one frame later.
    w->service<Input>().tap({640, 670});
    w.frame();  // press
    w.frame();  // release: taken by the ad
    EXPECT_TRUE(net.captures_pointer());
    w.frame();
    EXPECT_FALSE(net.captures_pointer());
    EXPECT_EQ(journal, (Journal{"clicked", "opened", "closed"}));
}

TEST_F(BannerTest, EmptyUnitIdFailsWithALoggedError) {
    LogCapture log;
    auto banner = BannerView::create(w.world(), "", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    banner->load_ad();
    w.frame();
    EXPECT_EQ(journal, (Journal{"failed " + std::to_string(ad_error_code::invalid_request)}));
    EXPECT_TRUE(log.contains("ad unit id is empty", LogLevel::Error));
}

}  // namespace
