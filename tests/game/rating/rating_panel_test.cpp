/*
 * Opens the star rating panel, taps it as a player would and checks its stars, buttons and
 * animation along with its effect on the ad manager, the cross promotion and the store page. The
 * fixture creates those parts in one world and runs a frame before the test starts. Taps go in as
 * screen positions through the input service, so a control has to be where its rectangle says.
 * Results are read from the panel's objects, from flags such as isMRECShowing, from the ad calls
 * in the transcript and from the pages the platform recorded.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/cross_promo.h"
#include "game/ads/cross_promo_icon.h"
#include "game/ads/rating.h"
#include "game/ads/rating_panel.h"
#include "game/core/transcript.h"
#include "tests/game/ads/gate_helpers.h"
#include "tests/support/test_world.h"

namespace {

using game::Rating;

struct PanelFixture : ::testing::Test {
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    engine::Platform& platform = w->service<engine::Platform>();
    game::AdsInappManager* ads = nullptr;
    game::CrossPromo* promo = nullptr;
    Rating* rating = nullptr;

    void SetUp() override {
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        // Chosen before the parts are created; the store address expected in the Rate test is the
        // one for this platform.
        platform.set_platform(engine::PlatformKind::Android);
        ads = w->create("AdsInappManager")->add_component<game::AdsInappManager>();
        promo = game::create_cross_promo(w.world());  // no server: its icon can only wait
        rating = game::create_rating_panel(w.world());
        w.frame();
    }

    // "F" for a filled star, "-" for an empty one, left to right.
    std::string stars() const {
        std::string out;
        for (const auto& s : rating->Stars) {
            const auto& sprite = s->get_component<engine::Image>()->sprite;
            // A sprite that is neither of the two gives '?', so a wrong image fails the comparison
            // instead of passing for an empty star.
            out += sprite == rating->filled ? 'F' : sprite == rating->Empty ? '-' : '?';
        }
        return out;
    }
    static bool shown(const engine::Ref<engine::GameObject>& o) {
        EXPECT_TRUE(o) << "the builder set every object field";
        // A missing object is reported above and then counts as hidden, so the test goes on
        // without reading through a null reference. A hidden parent also makes the object count as
        // hidden.
        return o && o->active_in_hierarchy();
    }
    bool animating() const { return rating->StarAnimator->enabled(); }
    std::vector<std::string> markers() const {
        std::vector<std::string> out;
        // Looks at the first child of the last three stars, the ones left empty when the panel
        // opens.
        for (std::size_t k = 2; k < 5; ++k) out.push_back(rating->Stars[k]->child(0)->active_self() ? "on" : "off");
        return out;
    }
    void tap(engine::GameObject& o) {
        w->service<engine::Input>().tap(o.get_component<engine::RectTransform>()->screen_rect().center());
        w.frames(2);
    }
    std::string last_ad_call() const {
        std::string last;
        // Events without a call name are passed over; with no named call at all the result is an
        // empty string.
        for (const auto* e : transcript.all("ad"))
            if (!e->text("call").empty()) last = e->text("call");
        return last;
    }
};

TEST_F(PanelFixture, OpensAnimatingWithOnlyCloseAndHidesTheCrossPromotion) {
    EXPECT_EQ(Rating::instance.get(), rating);
    EXPECT_FALSE(shown(rating->rateUs));
    // Asked for beforehand so that stopShowing is known to be false, and the true further down
    // must come from opening the panel.
    game::CrossPromo::ShowCrossPromotionIcon();
    EXPECT_FALSE(promo->stopShowing);

    rating->OpenRateus();
    EXPECT_TRUE(shown(rating->rateUs));
    EXPECT_EQ(stars(), "FF---");
    EXPECT_FALSE(shown(rating->rateUsButton));
    EXPECT_TRUE(shown(rating->CloseButton)) << "a way out before any star";
    const auto centre_x = [](const engine::Ref<engine::GameObject>& o) {
        return o->get_component<engine::RectTransform>()->screen_rect().center().x;
    };
    const float window_x = rating->rateUs->child(0)->get_component<engine::RectTransform>()->screen_rect().center().x;
    EXPECT_NEAR(centre_x(rating->CloseButton), window_x, 1.0f) << "alone, Close stands in the middle";
    EXPECT_TRUE(animating());
    EXPECT_TRUE(rating->StarAnimator->is_playing());
    EXPECT_TRUE(ads->isMRECShowing);
    EXPECT_TRUE(promo->stopShowing);
    EXPECT_EQ((std::vector<std::string>{"on", "on", "on"}), markers());

    // Only the stars and Close can be reached until one is chosen: the backdrop covers the menu.
    int reachable = 0;
    for (const auto& b : engine::find_buttons(w.world())) reachable += b.reachable;
    // Five stars and Close make six.
    EXPECT_EQ(reachable, 6);

    // The window has rounded corners: its face's corner pixel is clear.
    const auto& face = rating->rateUs->child(0)->get_component<engine::Image>()->sprite;
    ASSERT_TRUE(face && face->rgba);
    // At four bytes a pixel, index 3 is the alpha of the first pixel.
    EXPECT_EQ((*face->rgba)[3], 0);

    // Close before any star: the panel goes and the medium rectangle with it.
    tap(*rating->CloseButton);
    EXPECT_FALSE(shown(rating->rateUs));
    EXPECT_FALSE(ads->isMRECShowing);
}

TEST_F(PanelFixture, AChoiceFillsUpToItStopsTheAnimationAndShowsTheButtons) {
    rating->OpenRateus();
    // Index 4 is the fifth star, so the whole row fills and the three markers go off.
    tap(*rating->Stars[4]);
    EXPECT_EQ(stars(), "FFFFF");
    EXPECT_FALSE(animating());
    EXPECT_TRUE(shown(rating->rateUsButton));
    EXPECT_TRUE(shown(rating->CloseButton));
    const engine::Rect rate = rating->rateUsButton->get_component<engine::RectTransform>()->screen_rect();
    const engine::Rect close = rating->CloseButton->get_component<engine::RectTransform>()->screen_rect();
    EXPECT_GT(close.min.x, rate.max().x) << "Close moves aside for Rate";
    EXPECT_EQ((std::vector<std::string>{"off", "off", "off"}), markers());

    tap(*rating->Stars[0]);
    EXPECT_EQ(stars(), "F----") << "five, then one: exactly one";

    tap(*rating->CloseButton);
    EXPECT_FALSE(shown(rating->rateUs));
    EXPECT_TRUE(animating());
    EXPECT_FALSE(ads->isMRECShowing);
    EXPECT_EQ(last_ad_call(), "HideMREC");
    EXPECT_FALSE(promo->stopShowing) << "closing asks for the cross-promotion icon again";
    EXPECT_TRUE(promo->showOnDownload);

    rating->OpenRateus();
    EXPECT_EQ(stars(), "FF---") << "one star chosen, yet two are filled again";
    // A star chosen and then Close must not lead to the store.
    EXPECT_TRUE(platform.opened_urls().empty());
}

TEST_F(PanelFixture, RateClosesThePanelAndOpensThisGamesStorePage) {
    rating->OpenRateus();
    tap(*rating->Stars[1]);
    tap(*rating->rateUsButton);
    EXPECT_FALSE(shown(rating->rateUs));
    EXPECT_FALSE(ads->isMRECShowing);
    // RateUs has to be the last call, so any call made for hiding the medium rectangle must come
    // before it.
    EXPECT_EQ(last_ad_call(), "RateUs");
    // The gate is answered first, and only then are the opened pages counted.
    ASSERT_TRUE(test::answer_gate(w.world()));
    ASSERT_EQ(platform.opened_urls().size(), 1u);
    EXPECT_EQ(platform.opened_urls()[0], "https://play.google.com/store/apps/details?id=com.schoolday.game");
}

TEST_F(PanelFixture, ASecondPanelLeavesTheFirstRegistered) {
    Rating* second = game::create_rating_panel(w.world());
    EXPECT_NE(second, rating);
    EXPECT_EQ(Rating::instance.get(), rating);
    w->destroy_immediate(&rating->game_object());
    // The second panel still exists but does not take over the registration when the first is
    // destroyed.
    EXPECT_FALSE(Rating::instance);
}

}  // namespace
