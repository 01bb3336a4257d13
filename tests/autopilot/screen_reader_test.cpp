#include <gtest/gtest.h>

#include "autopilot/screen_reader.h"
#include "engine/character/joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "tests/support/test_world.h"

namespace {

// A 1280×720 canvas (one canvas unit a pixel) with labelled buttons.
struct Screen {
    test::TestWorld w;
    engine::Canvas* canvas = engine::create_canvas(w.world(), "canvas");

    engine::Button* button(const char* name, const char* label, glm::vec2 at, engine::GameObject* parent = nullptr) {
        engine::RectTransform* rt =
            engine::create_ui_object(w.world(), name, parent ? parent : &canvas->game_object(), {160, 60}, at);
        rt->game_object().add_component<engine::Image>();
        auto* b = rt->game_object().add_component<engine::Button>();
        engine::RectTransform* l = engine::create_ui_object(w.world(), "Label", &rt->game_object(), {160, 60});
        l->game_object().add_component<engine::Text>(label)->raycast_target = false;
        return b;
    }
};

TEST(ScreenReader, FindsReachableButtonsByTheirLabel) {
    Screen s;
    s.button("menu", "Menu", {-300, 0});
    engine::Button* ok = s.button("ok", "  ok ", {0, 0});  // labels compare trimmed, ignoring case
    s.button("next", "Next", {300, 0})->interactable = false;
    s.button("covered", "Replay", {0, 200});
    engine::RectTransform* cover = engine::create_ui_object(s.w.world(), "cover", &s.canvas->game_object(), {400, 100}, {0, 200});
    cover->game_object().add_component<engine::Image>();
    engine::GameObject* faded = s.w->create("faded", &s.canvas->game_object());
    faded->add_component<engine::RectTransform>()->fill_parent();
    faded->add_component<engine::CanvasGroup>()->alpha = 0.0f;
    s.button("ghost", "Quit", {0, -200}, faded);
    s.w.frame();

    const auto buttons = autopilot::visible_buttons(s.w.world());
    const engine::ButtonOnScreen* found = autopilot::button_labelled(buttons, "OK");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->button.get(), ok);
    EXPECT_NEAR(found->center.x, 640.0f, 0.5f);
    EXPECT_NEAR(found->center.y, 360.0f, 0.5f);
    EXPECT_NE(autopilot::button_labelled(buttons, "menu"), nullptr);
    EXPECT_EQ(autopilot::button_labelled(buttons, "Next"), nullptr);    // not interactable
    EXPECT_EQ(autopilot::button_labelled(buttons, "Replay"), nullptr);  // something lies on top
    EXPECT_EQ(autopilot::button_labelled(buttons, "Quit"), nullptr);    // faded out
    EXPECT_EQ(autopilot::button_labelled(buttons, "O"), nullptr);
}

TEST(ScreenReader, ListsTextsThatAreDrawn) {
    Screen s;
    s.button("ok", "OK", {0, 0});
    engine::RectTransform* off = engine::create_ui_object(s.w.world(), "off", &s.canvas->game_object(), {100, 40}, {2000, 0});
    off->game_object().add_component<engine::Text>("off screen");
    engine::RectTransform* clear = engine::create_ui_object(s.w.world(), "clear", &s.canvas->game_object());
    clear->game_object().add_component<engine::Text>("invisible")->color.a = 0.0f;
    engine::RectTransform* hidden = engine::create_ui_object(s.w.world(), "hidden", &s.canvas->game_object());
    hidden->game_object().add_component<engine::Text>("hidden");
    hidden->game_object().set_active(false);
    engine::RectTransform* blank = engine::create_ui_object(s.w.world(), "blank", &s.canvas->game_object());
    blank->game_object().add_component<engine::Text>("  ");
    s.w.frame();

    const auto texts = autopilot::visible_texts(s.w.world());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].content, "OK");
    EXPECT_NEAR(texts[0].screen_rect.center().x, 640.0f, 0.5f);
}

TEST(ScreenReader, SeesTheJoystickOnlyWhenAPressWouldReachIt) {
    Screen s;
    engine::RectTransform* area = engine::create_ui_object(s.w.world(), "stick", &s.canvas->game_object(), {200, 200}, {-440, -160});
    area->game_object().add_component<engine::Image>();
    auto* stick = area->game_object().add_component<engine::Joystick>();
    s.w.frame();

    ASSERT_EQ(autopilot::shown_joystick(s.w.world()), stick);
    const autopilot::JoystickPlace place = autopilot::joystick_place(*stick);
    EXPECT_NEAR(place.centre.x, 200.0f, 0.5f);
    EXPECT_NEAR(place.centre.y, 520.0f, 0.5f);
    EXPECT_NEAR(place.radius, 100.0f, 0.5f);
    const glm::vec2 forward_right = place.point_for({1.0f, 1.0f});  // canvas y up: forward is up on screen
    EXPECT_NEAR(forward_right.x, 300.0f, 0.5f);
    EXPECT_NEAR(forward_right.y, 420.0f, 0.5f);

    engine::RectTransform* popup = engine::create_ui_object(s.w.world(), "popup", &s.canvas->game_object());
    popup->fill_parent();
    popup->game_object().add_component<engine::Image>();
    s.w.frame();
    EXPECT_EQ(autopilot::shown_joystick(s.w.world()), nullptr);
    popup->game_object().set_active(false);
    area->game_object().set_active(false);
    s.w.frame();
    EXPECT_EQ(autopilot::shown_joystick(s.w.world()), nullptr);
}

}  // namespace
