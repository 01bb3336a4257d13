// Banners and the UI's reserved area: the layout keeps clear of what the ads layer draws, an ad that
// would leave the UI too little room is not drawn, and a screen that bars ads has none over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/reserved_area.h"
#include "tests/engine/ads/ads_fixture.h"

namespace {

using namespace engine;
using ads_test::AdsTest;

using AdRoomTest = AdsTest;

TEST_F(AdRoomTest, ReservedAreaIsWhatIsDrawnAndTheSafeRectKeepsTheMargin) {
    net.density = 1.0f;
    ReservedArea& area = w->service<ReservedArea>();
    auto banner = BannerView::create(w.world(), "b", AdSize::banner(), AdAnchor::Bottom);
    EXPECT_TRUE(area.reserved().empty());
    banner->load_ad();
    w.frame();
    ASSERT_EQ(area.reserved().size(), 1u);
    const Rect safe = area.safe_rect({1280.0f, 720.0f});
    EXPECT_EQ(safe.min, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(safe.size, glm::vec2(1280.0f, 720.0f - 50.0f - ReservedArea::margin_px));
    banner->hide();
    EXPECT_TRUE(area.reserved().empty());
}

// The medium rectangle at the bottom left beside the banner, as the game places them: drawn only
// where the UI keeps at least least_ui_share of the screen's width and height.
TEST_F(AdRoomTest, MediumRectangleIsDrawnOnlyWhereTheUiKeepsRoom) {
    struct Case {
        glm::vec2 screen;
        float density;
        bool drawn;
    };
    for (const Case& c : {Case{{1280, 720}, 1.0f, true}, Case{{854, 480}, 1.0f, true}, Case{{640, 360}, 1.0f, false},
                          Case{{480, 320}, 1.0f, false}, Case{{1600, 720}, 2.0f, true},
                          Case{{2400, 1080}, 2.625f, true}, Case{{720, 1280}, 1.0f, true}, Case{{1280, 720}, 2.0f, false}}) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " at " +
                     std::to_string(c.density));
        w->service<Screen>().size = c.screen;
        net.density = c.density;
        auto banner = BannerView::create(w.world(), "b", AdSize::banner(), AdAnchor::Bottom);
        auto mrec = BannerView::create(w.world(), "m", AdSize::medium_rectangle(), AdAnchor::BottomLeft);
        banner->load_ad();
        mrec->load_ad();
        w.frame();
        EXPECT_EQ(net.visible_overlays().size(), c.drawn ? 2u : 1u);
        const Rect safe = w->service<ReservedArea>().safe_rect(c.screen);
        EXPECT_GE(safe.size.x, c.screen.x * net.least_ui_share);
        EXPECT_GE(safe.size.y, c.screen.y * net.least_ui_share);
        const std::vector<AdOverlay> drawn = net.visible_overlays();
        for (const AdOverlay& o : drawn) {
            const Rect ad{o.rect.min - ReservedArea::margin_px, o.rect.size + 2.0f * ReservedArea::margin_px};
            EXPECT_FALSE(ad.overlaps(safe)) << o.label;
        }
        if (drawn.size() == 2) {
            EXPECT_FALSE(Rect(drawn[0].rect.min, drawn[0].rect.size).overlaps({drawn[1].rect.min, drawn[1].rect.size}));
        }
        banner->destroy();
        mrec->destroy();
        w.frame();
    }
}

TEST_F(AdRoomTest, AdFreeScreenHidesBannersAndTheirTapsWhileActive) {
    auto banner = BannerView::create(w.world(), "b", AdSize::banner(), AdAnchor::Bottom);
    watch(*banner);
    banner->load_ad();
    w.frame();
    journal.clear();
    GameObject* gate = w.world().create("Gate");
    gate->add_component<AdFreeScreen>();
    EXPECT_TRUE(net.visible_overlays().empty());
    EXPECT_TRUE(w->service<ReservedArea>().reserved().empty());
    const glm::vec2 on_banner{640.0f, 700.0f};
    tap(on_banner);
    EXPECT_TRUE(journal.empty());  // nothing was there to tap

    gate->set_active(false);
    ASSERT_EQ(net.visible_overlays().size(), 1u);
    tap(on_banner);
    EXPECT_EQ(journal, (ads_test::Journal{"clicked", "opened", "closed"}));
}

// Where the medium rectangle's anchor would put it over the banner, it stands clear on the side its
// middle is on; the banner keeps its place, and the layout keeps clear of where the rectangle is drawn.
TEST_F(AdRoomTest, MediumRectangleStandsClearOfTheBanner) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        float density;
        AdAnchor banner_at, mrec_at;
        glm::vec2 mrec_min;
    };
    const Case cases[] = {
        {"portrait: above the banner", {720, 1280}, 1.0f, AdAnchor::Bottom, AdAnchor::BottomLeft, {0, 1280 - 50 - 250}},
        {"phone landscape: 7 px over, above", {2400, 1080}, 2.625f, AdAnchor::Bottom, AdAnchor::BottomLeft,
         {0, 1080 - 131.25f - 656.25f}},
        {"clear already: stays", {1280, 720}, 1.0f, AdAnchor::Bottom, AdAnchor::BottomLeft, {0, 470}},
        {"banner on top: below it", {720, 1280}, 1.0f, AdAnchor::Top, AdAnchor::TopLeft, {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->service<Screen>().size = c.screen;
        net.density = c.density;
        // The rectangle made first, as after a reload: its place does not hang on the order.
        auto mrec = BannerView::create(w.world(), "m", AdSize::medium_rectangle(), c.mrec_at);
        auto banner = BannerView::create(w.world(), "b", AdSize::banner(), c.banner_at);
        banner->load_ad();
        mrec->load_ad();
        w.frame();
        const std::vector<AdOverlay> drawn = net.visible_overlays();
        ASSERT_EQ(drawn.size(), 2u);
        const AdOverlay& m = drawn[0].unit_id == "m" ? drawn[0] : drawn[1];
        const AdOverlay& b = drawn[0].unit_id == "m" ? drawn[1] : drawn[0];
        EXPECT_FLOAT_EQ(m.rect.min.x, c.mrec_min.x);
        EXPECT_FLOAT_EQ(m.rect.min.y, c.mrec_min.y);
        EXPECT_EQ(b.rect.min, c.banner_at == AdAnchor::Top ? glm::vec2((c.screen.x - b.rect.size.x) / 2, 0)
                                                          : c.screen - glm::vec2((c.screen.x + b.rect.size.x) / 2, b.rect.size.y));
        const std::vector<Rect> reserved = w->service<ReservedArea>().reserved();
        EXPECT_TRUE(std::any_of(reserved.begin(), reserved.end(), [&](const Rect& r) { return r.min == m.rect.min; }));
        banner->destroy();
        mrec->destroy();
        w.frame();
    }
}

}  // namespace
