#pragma once
// What the walking players' yards share: a box collider, and the school's HUD stick driving the
// character with twelve signs round the yard for the walk's headway to watch.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/character/joystick.h"
#include "engine/character/third_person_input.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/scene_kit.h"
#include "tests/support/test_world.h"

namespace test {

inline void yard_box(TestWorld& w, const char* name, glm::vec3 centre, glm::vec3 size) {
    engine::GameObject* o = w->create(name);
    o->transform().set_position(centre);
    o->add_component<engine::BoxCollider>()->size = size;
}

// The HUD with the stick at the bottom left, wired to `player`'s input, and signs all round.
struct YardStick {
    engine::GameObject* hud = nullptr;
    engine::Joystick* stick = nullptr;
};

inline YardStick add_stick_and_signs(TestWorld& w, engine::GameObject& player) {
    YardStick out;
    engine::Canvas* canvas = engine::create_canvas(w.world(), "HUD");
    out.hud = &canvas->game_object();
    engine::RectTransform* area = engine::create_ui_object(w.world(), "joystick", out.hud, {240, 240}, {-480, -180});
    area->game_object().add_component<engine::Image>();
    out.stick = area->game_object().add_component<engine::Joystick>();
    auto* input = player.add_component<engine::ThirdPersonInput>();
    input->joystick = out.stick;
    input->use_keyboard = false;
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * static_cast<float>(i));
        game::scene_kit::sign(w.world(), "Sign " + std::to_string(i), nullptr,
                              {30.0f * std::sin(a), 2.0f, 30.0f * std::cos(a)}, 30.0f * static_cast<float>(i) + 180.0f,
                              0.6f, glm::vec4(0.1f, 0.3f, 0.7f, 1.0f));
    }
    return out;
}

}  // namespace test
