/*
 * Builds two inactive objects for each look: a walker the player can steer and a seated twin that
 * is a model only. Both are appended in the same pass, so one index gives the same child in either
 * list. Steering runs from the tap handler to the input component and from there to the
 * controller, which also supplies the size of the body capsule.
 */
#include "game/school/school_scene_characters.h"

#include <string>

#include "engine/character/joystick.h"
#include "engine/character/tap_to_go.h"
#include "engine/character/third_person_controller.h"
#include "engine/character/third_person_input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/ui/accessible.h"
#include "game/core/child_gait.h"
#include "game/core/child_model.h"
#include "game/core/guidance_arrow.h"
#include "game/core/transcript.h"
#include "game/core/ui_kit.h"

namespace game::school_scene {

using engine::GameObject;
using engine::World;

Characters build_characters(World& world, glm::vec3 spawn, float yaw, engine::Joystick* joystick, GameObject* camera) {
    Characters out;
    for (const CharacterLook& look : character_looks()) {
        GameObject* c = world.create(std::string("Character ") + look.name);
        c->set_active(false);
        c->set_tag("Player");
        c->transform().set_position(spawn);
        c->transform().set_euler_angles({0.0f, yaw, 0.0f});
        // The size is read from the controller so that body and movement agree; the centre sits
        // half the height up, which puts the capsule's foot at the object's origin.
        auto* capsule = c->add_component<engine::CapsuleCollider>();
        auto* controller = c->add_component<engine::ThirdPersonController>();
        capsule->radius = controller->capsule_radius;
        capsule->height = controller->capsule_height;
        capsule->center = {0.0f, controller->capsule_height * 0.5f, 0.0f};
        // A null camera or joystick leaves the component's own default in place.
        if (camera) controller->camera = camera;
        auto* input = c->add_component<engine::ThirdPersonInput>();
        input->controller = controller;
        if (joystick) input->joystick = joystick;
        auto* tap = c->add_component<engine::TapToGo>();
        tap->input = input;
        // The callback holds the world by reference, so the world must outlive the walker. It only
        // logs the tapped target.
        tap->on_walk.add([&world](glm::vec3 to) {
            record(world, "move", {{"by", std::string("TapToGo")}, {"action", std::string("walk")}, {"ok", true},
                                   {"x", double(to.x)}, {"z", double(to.z)}});
        });
        build_character_model(world, c, look, false);
        c->add_component<ChildGait>();
        // The child as seen, head and hat included; the arrow above is listed on its own.
        engine::Accessible* seen = ui_kit::mark(*c, engine::ScreenRole::Character, "player");
        // Centre 1.05 and height 2.1 span 0 to 2.1 from the ground, which ends below the arrow's
        // anchor at 2.5.
        seen->local_center = {0.0f, 1.05f, 0.0f};
        seen->local_size = {0.9f, 2.1f, 0.7f};
        GameObject* anchor = world.create("ArrowAnchor", c);
        anchor->transform().set_local_position({0.0f, 2.5f, 0.2f});
        build_guidance_arrow(world, c, anchor);
        out.walking.emplace_back(c);

        // The twin gets no position, tag or collider here.
        GameObject* s = world.create(std::string("Sitting ") + look.name);
        s->set_active(false);
        build_character_model(world, s, look, true);
        out.sitting.emplace_back(s);
    }
    return out;
}

}  // namespace game::school_scene
