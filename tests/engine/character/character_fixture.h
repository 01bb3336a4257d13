#pragma once
// A flat yard for the character tests: ground with its top at y = 0, a camera behind the origin
// looking along +z, and a character standing at the origin. Plus an on-screen stick on a canvas
// that fills the 1280×720 screen, centred at screen (640, 360) with a reach of 100 pixels.
#include <functional>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/character/joystick.h"
#include "engine/character/third_person_controller.h"
#include "engine/character/third_person_input.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "tests/support/test_world.h"

namespace character_test {

// Runs a piece of code in its update, to act from inside a frame as game code does.
struct Script : engine::Component {
    std::function<void()> fn;
    void update() override {
        if (fn) fn();
    }
};

inline engine::BoxCollider* solid_box(test::TestWorld& w, const char* name, glm::vec3 center, glm::vec3 size) {
    engine::GameObject* o = w->create(name);
    o->transform().set_position(center);
    auto* box = o->add_component<engine::BoxCollider>();
    box->size = size;
    return box;
}

struct Yard {
    test::TestWorld w;
    engine::GameObject* camera = w->create("camera");
    engine::GameObject* player = w->create("player");
    engine::ThirdPersonController* controller = nullptr;

    Yard() {
        solid_box(w, "ground", {0, -0.5f, 0}, {200, 1, 200});
        camera->add_component<engine::Camera>();
        camera->transform().set_position({0, 2, -4});
        player->set_tag("Player");
        controller = player->add_component<engine::ThirdPersonController>();
        controller->camera = camera;
        w.seconds(0.25);  // settle on the ground
    }
    glm::vec3 at() const { return player->transform().position(); }
    engine::Input& input() { return w->service<engine::Input>(); }
};

struct Stick {
    engine::Joystick* joystick = nullptr;
    engine::RectTransform* knob = nullptr;
    static constexpr glm::vec2 centre{640.0f, 360.0f};

    explicit Stick(test::TestWorld& w) {
        engine::Canvas* canvas = engine::create_canvas(w.world(), "hud");
        engine::RectTransform* area = engine::create_ui_object(w.world(), "joystick", &canvas->game_object(), {200, 200});
        area->game_object().add_component<engine::Image>();
        knob = engine::create_ui_object(w.world(), "knob", &area->game_object(), {60, 60});
        knob->game_object().add_component<engine::Image>();
        joystick = area->game_object().add_component<engine::Joystick>();
        joystick->knob = knob;
    }
    glm::vec2 knob_offset() const { return knob->screen_position() - centre; }
};

}  // namespace character_test
