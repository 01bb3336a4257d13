// The screen's looks as the UI and the ads hand them to a renderer: what becomes a quad or a text,
// in what order, with a button's tint and round face and the test ad's countdown, and the screen
// layers that carry them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_overlay_look.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/core/screen.h"
#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_object.h"
#include "tests/support/test_world.h"

namespace {

using namespace engine;

// Writes every piece down as a word: "Q" a quad, "T:<text>" a text, "L" a masked quad (a scratch layer).
struct Recorder : ScreenDrawSink {
    // Stands in for a renderer that can't draw a sprite without width: false tells the caller to
    // leave the piece out.
    bool sprite_size(const Sprite& s, glm::ivec2& size) override {
        size = {s.width, s.height};
        return s.width > 0;
    }
    // The copy is kept for checks of colour, radius and position. Each word in `order` ends with a
    // space, so the expected strings do too.
    void quad(const ScreenQuad& q) override {
        quads.push_back(q);
        order += "Q ";
    }
    void text(const ScreenText& t) override {
        texts.push_back(t);
        order += "T:" + std::string(t.text) + " ";
    }
    void masked_quad(const ScreenMaskedQuad&) override { order += "L "; }
    std::vector<ScreenQuad> quads;
    std::vector<ScreenText> texts;
    std::string order;
};

// An ad and the exact sequence of pieces it must be drawn as.
struct AdCase {
    const char* what;
    AdOverlay ad;
    const char* order;
};

// Builds an ad over a 1280 x 720 screen. The close button, set only when `closable`, is a square
// of 100 pixels at (1100, 20), numbers the radius and origin checks rely on.
AdOverlay full_screen(const char* detail, double reward_in, bool closable) {
    AdOverlay a;
    a.full_screen = true;
    a.label = "Test ad";
    a.detail = detail;
    a.rect = {{0.0f, 0.0f}, {1280.0f, 720.0f}};
    a.seconds_to_reward = reward_in;
    if (closable) a.close_button = PixelRect{{1100.0f, 20.0f}, {100.0f, 100.0f}};
    return a;
}

// The countdown is rounded up to whole seconds, so 2.3 reads as 3 and 0.01 still as 1, while 0
// gives no countdown line at all. A close button adds four quads after the words.
TEST(ScreenLook, TestAdsBecomeAPanelTheirWordsAndACloseButtonOnceClosable) {
    AdOverlay banner;
    banner.label = "Test ad · banner";
    banner.rect = {{480.0f, 670.0f}, {320.0f, 50.0f}};
    const AdCase cases[] = {
        {"banner", banner, "Q T:Test ad · banner "},
        {"rewarded, being watched", full_screen("rewarded", 2.3, false), "Q T:Test ad T:rewarded T:Reward in 3 s "},
        {"rewarded, last moment", full_screen("rewarded", 0.01, false), "Q T:Test ad T:rewarded T:Reward in 1 s "},
        {"interstitial", full_screen("interstitial", 0.0, true), "Q T:Test ad T:interstitial Q Q Q Q "},
        {"no detail", full_screen("", 0.0, false), "Q T:Test ad "},
    };
    for (const AdCase& c : cases) {
        Recorder r;
        draw_ad_overlay(c.ad, r);
        EXPECT_EQ(r.order, c.order) << c.what;
        // Every text of every case must be centred and have a size above zero, as `order` alone
        // wouldn't show either.
        for (const ScreenText& t : r.texts) {
            EXPECT_EQ(t.align, ScreenTextAlign::Center) << c.what;
            EXPECT_GT(t.pixel_size, 0.0f) << c.what;
        }
    }
    Recorder r;
    draw_ad_overlay(full_screen("rewarded", 0.0, true), r);
    // One panel and the four quads of the close button. Quad 1 is the disc, whose radius of 50 is
    // half the side of the square.
    ASSERT_EQ(r.quads.size(), 5u);
    EXPECT_FLOAT_EQ(r.quads[1].radius, 50.0f) << "the close disc fills its tap square";
    EXPECT_FLOAT_EQ(r.quads[1].origin.x, 1100.0f);
}

// Four images, two buttons and a text, drawn in the order they were made. The checks by index
// below depend on that order, so an image added in between would shift them.
TEST(ScreenLook, AButtonTintsAndRoundsOnlyItsFaceAndUndrawableSpritesAreLeftOut) {
    test::TestWorld w;
    w->service<Screen>().size = {640.0f, 360.0f};
    auto* canvas = create_canvas(w.world(), "Canvas");
    // A null parent puts the image directly on the canvas.
    const auto image = [&](glm::vec2 at, glm::vec2 size, GameObject* parent) {
        auto* rt = create_ui_object(w.world(), "Image", parent ? parent : &canvas->game_object(), size);
        rt->set_screen_position(at);
        return rt->game_object().add_component<Image>();
    };
    // The shorter side is 50, a fifth of which is 10. That is below the cap of 16, so the test
    // covers the proportional radius and not the cap.
    Image* face = image({100.0f, 100.0f}, {200.0f, 50.0f}, nullptr);
    face->colour = {1.0f, 0.5f, 0.2f, 1.0f};
    auto* button = face->game_object().add_component<Button>();
    // A button that can't be used gives its face `disabled_colour`, a tint that can be worked out
    // here.
    button->interactable = false;
    Image* other = image({400.0f, 100.0f}, {100.0f, 100.0f}, nullptr);
    auto* other_button = other->game_object().add_component<Button>();
    other_button->target_image = face;  // tints another object's image, not its own
    Image* broken = image({400.0f, 300.0f}, {50.0f, 50.0f}, nullptr);
    broken->sprite = std::make_shared<Sprite>();  // nothing the renderer could draw
    Image* plain = image({100.0f, 300.0f}, {200.0f, 40.0f}, nullptr);
    auto* words = create_ui_object(w.world(), "Words", &canvas->game_object(), {200.0f, 40.0f});
    words->game_object().add_component<Text>("Hi")->font_size = 20.0f;
    w.frame();

    Recorder r;
    draw_ui_graphics(w.world(), r);
    // Four images but three quads: `broken` is missing, so quads[2] is `plain`.
    EXPECT_EQ(r.order, "Q Q Q T:Hi ");
    ASSERT_EQ(r.quads.size(), 3u);
    // The tint multiplies the image's colour channel by channel. `other_button` targets this image
    // too, but the tint expected is that of the button on the face's own object.
    const glm::vec4 dimmed = face->colour * button->disabled_colour;
    EXPECT_EQ(r.quads[0].colour, dimmed) << "a face takes its button's tint";
    const float scale = canvas->scale_factor();
    EXPECT_FLOAT_EQ(r.quads[0].radius, 10.0f * scale) << "a fifth of the shorter side, within 16 canvas units";
    EXPECT_EQ(r.quads[1].colour, other->colour) << "a button aimed elsewhere leaves its own image alone";
    EXPECT_FLOAT_EQ(r.quads[1].radius, 0.0f);
    EXPECT_EQ(r.quads[2].colour, plain->colour);
    // Sizes given in canvas units reach the sink in pixels, so the font size is multiplied by the
    // canvas scale, as the radius is.
    EXPECT_FLOAT_EQ(r.texts[0].pixel_size, 20.0f * scale);
}

// Reads the layers three steps on: a canvas with one image, an interstitial shown over it, and
// then another ad network installed in place of the first.
TEST(ScreenLook, TheCanvasesAndTheTestAdsAreTheScreenLayersTheAdsOnTop) {
    test::TestWorld w;
    w->service<Screen>().size = {1280.0f, 720.0f};
    Canvas* canvas = create_canvas(w.world(), "Canvas");
    create_ui_object(w.world(), "Face", &canvas->game_object(), {100.0f, 100.0f})->game_object().add_component<Image>();
    std::shared_ptr<InterstitialAd> ad;
    // The ad arrives through the callback, so it is asserted only after a frame has run.
    InterstitialAd::load(w.world(), "unit", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError>) { ad = a; });
    w.frame();
    ASSERT_TRUE(ad);
    ad->show();
    w.frame();

    // Gives each layer a Recorder of its own, so each string holds the pieces of one layer and the
    // vector shows the order of the layers.
    const auto layers = [&] {
        std::vector<std::string> out;
        for (const ScreenLayers::Entry& e : w->service<ScreenLayers>().in_order()) {
            Recorder r;
            e.draw(r);
            out.push_back(r.order);
        }
        return out;
    };
    using Layers = std::vector<std::string>;
    // Later layers are drawn over earlier ones, so the ad must come after the canvas.
    EXPECT_EQ(layers(), (Layers{"Q ", "Q T:Test ad T:interstitial Q Q Q Q "}));
    // A network that goes takes its layer with it.
    w->install(std::make_unique<OfflineAdNetwork>(w.world()));
    // There are still two layers, but the second has none of the interstitial's pieces left, and
    // the canvas is untouched.
    EXPECT_EQ(layers(), (Layers{"Q ", ""}));
}

}  // namespace
