// A turned UI element draws as it is turned: a bar turned by 30 degrees lights the pixels along its
// diagonal and leaves the rest of its upright bounding box dark, and its label turns with it.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "tests/engine/render/offscreen_suite.h"

namespace {

class TurnedUiRender : public test::OffscreenSuite {
protected:
    static constexpr int W = 640, H = 360;
    TurnedUiRender() : OffscreenSuite(W, H) {}
    void SetUp() override {
        OffscreenSuite::SetUp();
        if (IsSkipped()) return;
        canvas = engine::create_canvas(w.world(), "Canvas");
        auto* backdrop = engine::create_ui_object(w.world(), "Backdrop", &canvas->game_object());
        backdrop->fill_parent();
        backdrop->game_object().add_component<engine::Image>()->colour = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // A white bar of `size` canvas units (half as many pixels here) centred on the screen.
    engine::GameObject* bar(glm::vec2 size, float degrees) {
        auto* rt = engine::create_ui_object(w.world(), "Bar", &canvas->game_object(), size);
        rt->set_screen_position({W / 2.0f, H / 2.0f});
        rt->game_object().add_component<engine::Image>()->colour = {1.0f, 1.0f, 1.0f, 1.0f};
        rt->transform().set_local_euler_angles({0.0f, 0.0f, degrees});
        return &rt->game_object();
    }
    engine::Bitmap capture() {
        w.frame();
        return shots_->capture(w.world(), W, H);
    }
    static bool lit(const engine::Bitmap& b, glm::vec2 p) { return b.pixel(int(p.x), int(p.y))[0] > 128; }

    engine::Canvas* canvas = nullptr;
};

TEST_F(TurnedUiRender, BarLiesOnItsDiagonal) {
    bar({600.0f, 24.0f}, 30.0f);  // 300 x 12 pixels
    const engine::Bitmap shot = capture();
    const glm::vec2 centre{W / 2.0f, H / 2.0f};
    const float a = glm::radians(30.0f);
    const glm::vec2 along{std::cos(a), -std::sin(a)}, across{std::sin(a), std::cos(a)};  // up-right, down-right
    for (float t = -140.0f; t <= 140.0f; t += 20.0f) EXPECT_TRUE(lit(shot, centre + along * t)) << "along " << t;
    // Inside the upright bounding box (150 x 80 pixels from the centre) but off the bar.
    for (const float t : {-60.0f, -25.0f, 25.0f, 60.0f}) {
        EXPECT_FALSE(lit(shot, centre + glm::vec2(0.0f, t))) << "above or below, " << t;
        EXPECT_FALSE(lit(shot, centre + across * t)) << "across, " << t;
    }
    EXPECT_FALSE(lit(shot, centre + glm::vec2(-140.0f, -70.0f))) << "a corner of the bounding box";
}

TEST_F(TurnedUiRender, LabelTurnsWithItsParent) {
    engine::GameObject* holder = bar({8.0f, 8.0f}, 90.0f);
    auto* rt = engine::create_ui_object(w.world(), "Label", holder, {600.0f, 120.0f});
    auto* text = rt->game_object().add_component<engine::Text>("IIIIIIIIII");
    text->font_size = 100.0f;
    text->colour = {1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Bitmap shot = capture();
    // Turned a quarter, the row of letters stands upright: lit above and below the centre, dark at
    // its sides where the upright row would be.
    int up = 0, side = 0;
    for (int d = 40; d <= 120; d += 4) {
        up += lit(shot, {W / 2.0f, H / 2.0f - float(d)}) + lit(shot, {W / 2.0f, H / 2.0f + float(d)});
        side += lit(shot, {W / 2.0f - float(d), H / 2.0f}) + lit(shot, {W / 2.0f + float(d), H / 2.0f});
    }
    EXPECT_GT(up, 0);
    EXPECT_EQ(side, 0);
}

}  // namespace
