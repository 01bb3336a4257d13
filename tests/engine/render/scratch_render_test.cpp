// An erasable layer on screen: the picture below shows where the mask is cleared, and later
// rubbing reaches the screen too (only the changed part of the mask is uploaded again).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/sdl/screenshot.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scratch_layer.h"
#include "engine/ui/ui_object.h"
#include "tests/engine/render/offscreen_suite.h"
#include "tests/support/test_world.h"

namespace {

engine::SpriteRef solid_sprite(int w, int h, glm::u8vec4 colour) {
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    for (int i = 0; i < w * h; ++i) pixels->insert(pixels->end(), {colour.r, colour.g, colour.b, colour.a});
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->rgba = std::move(pixels);
    return s;
}

class ScratchRender : public test::OffscreenSuite {
protected:
    static constexpr int W = 640, H = 360;
    ScratchRender() : OffscreenSuite(W, H) {}
    void SetUp() override {
        OffscreenSuite::SetUp();
        if (IsSkipped()) return;
        engine::Canvas* canvas = engine::create_canvas(w.world(), "Canvas");
        // Canvas scale 0.5 here: 800 x 400 units are 400 x 200 pixels, from (120, 80).
        auto place = [&](const char* name) {
            engine::RectTransform* rt = engine::create_ui_object(w.world(), name, &canvas->game_object(), {800.0f, 400.0f});
            rt->set_screen_position({320.0f, 180.0f});
            return &rt->game_object();
        };
        engine::Image* below = place("Coloured")->add_component<engine::Image>();
        below->colour = {0.1f, 0.8f, 0.2f, 1.0f};
        layer = place("Layer")->add_component<engine::ScratchLayer>();
        layer->brush_radius = 30.0f;  // 15 pixels
        layer->set_surface(solid_sprite(200, 100, {230, 30, 40, 255}));
        w.frame();
    }
    engine::Bitmap capture() {
        w.frame();
        return shots_->capture(w.world(), W, H);
    }
    static bool green(const engine::Bitmap& b, int x, int y) {
        const auto* p = b.pixel(x, y);
        return p[1] > 150 && p[0] < 80;
    }
    static bool red(const engine::Bitmap& b, int x, int y) {
        const auto* p = b.pixel(x, y);
        return p[0] > 150 && p[1] < 80;
    }

    engine::ScratchLayer* layer = nullptr;
};

TEST_F(ScratchRender, ColouredPictureShowsWhereTheMaskIsClearedAndTheSurfaceElsewhere) {
    const engine::Bitmap covered = capture();
    EXPECT_TRUE(red(covered, 320, 180));
    EXPECT_TRUE(red(covered, 130, 90));

    layer->scratch({200.0f, 180.0f}, {440.0f, 180.0f});
    const engine::Bitmap first = capture();
    for (int x = 200; x <= 440; x += 20) EXPECT_TRUE(green(first, x, 180)) << "x " << x;
    EXPECT_TRUE(green(first, 320, 190));
    EXPECT_TRUE(red(first, 320, 220)) << "below the stroke";
    EXPECT_TRUE(red(first, 150, 180)) << "before the stroke";
    EXPECT_TRUE(red(first, 320, 120)) << "above the stroke";

    // A second stroke after the mask's first upload: only its part is sent, and it shows.
    layer->scratch({320.0f, 100.0f}, {320.0f, 260.0f});
    const engine::Bitmap second = capture();
    EXPECT_TRUE(green(second, 320, 120));
    EXPECT_TRUE(green(second, 320, 250));
    EXPECT_TRUE(green(second, 400, 180)) << "the first stroke stays cleared";
    EXPECT_TRUE(red(second, 250, 120));

    // Outside the layer nothing is drawn (the sky of an empty world is blue).
    const auto* sky = second.pixel(20, 20);
    EXPECT_GT(sky[2], sky[0]);
}

TEST_F(ScratchRender, ANewSurfaceCoversTheDrawingAgain) {
    layer->scratch({200.0f, 180.0f}, {440.0f, 180.0f});
    EXPECT_TRUE(green(capture(), 320, 180));
    layer->set_surface(solid_sprite(200, 100, {230, 30, 40, 255}));
    EXPECT_TRUE(red(capture(), 320, 180));
}

}  // namespace
