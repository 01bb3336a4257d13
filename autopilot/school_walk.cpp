#include "autopilot/school_walk.h"

#include <cmath>

#include "autopilot/screen_reader.h"
#include "engine/character/follow_camera.h"
#include "engine/character/joystick.h"
#include "engine/character/third_person_controller.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/school/arrow.h"
#include "game/school/main_game_maganer.h"

namespace autopilot {
namespace {

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

engine::GameObject* walking_character(engine::World& world) {
    game::MainGameMaganer* m = game::MainGameMaganer::Instance.get();
    if (!m)
        if (engine::GameObject* o = world.find("MainGameMaganer")) m = o->get_component<game::MainGameMaganer>();
    if (m)
        if (engine::GameObject* p = m->Player.get(); p && p->active_in_hierarchy()) return p;
    for (engine::ThirdPersonController* c : world.find_objects_of_type<engine::ThirdPersonController>())
        if (c->is_active_and_enabled()) return &c->game_object();
    return nullptr;
}

// The arrow rides on the character's last shown child (or below it).
game::Arrow* arrow_of(engine::GameObject& character) {
    for (int i = character.child_count() - 1; i >= 0; --i) {
        engine::GameObject* c = character.child(i);
        if (!c->active_in_hierarchy()) continue;
        if (game::Arrow* a = c->get_component_in_children<game::Arrow>()) return a;
    }
    return nullptr;
}

}  // namespace

Guidance read_guidance(engine::World& world) {
    engine::GameObject* character = walking_character(world);
    if (!character) return {};
    game::Arrow* arrow = arrow_of(*character);
    if (!arrow || !arrow->is_active_and_enabled()) return {};
    engine::GameObject* target = arrow->Target.get();
    if (!target || !target->active_in_hierarchy()) return {};

    const glm::vec3 from = character->transform().position();
    glm::vec3 d{0.0f};
    if (engine::NavMeshAgent* agent = arrow->Agent.get(); agent && agent->has_path())
        for (const glm::vec3& corner : agent->path_corners()) {
            d = flat(corner - from);
            if (glm::length(d) > 0.25f) break;  // a corner already reached does not steer
        }
    if (glm::length(d) <= 0.25f) d = flat(arrow->transform().forward());
    if (glm::length(d) < 1e-4f) return {};
    return {character, glm::normalize(d)};
}

glm::vec2 axes_for(engine::World& world, engine::GameObject& character, glm::vec3 direction) {
    glm::vec3 fwd{0.0f, 0.0f, 1.0f};
    if (auto* c = character.get_component<engine::ThirdPersonController>())
        fwd = c->forward_direction();
    else if (auto* f = world.find_object_of_type<engine::FollowCamera>()) {
        const float yaw = glm::radians(f->yaw());
        fwd = {std::sin(yaw), 0.0f, std::cos(yaw)};
    }
    const glm::vec3 right{fwd.z, 0.0f, -fwd.x};  // left-handed: right of +z is +x
    const glm::vec2 axes{glm::dot(direction, right), glm::dot(direction, fwd)};
    const float len = glm::length(axes);
    return len > 1e-4f ? axes / len : glm::vec2(0.0f);
}

bool SchoolWalk::applies(engine::World& world) {
    return shown_joystick(world) && read_guidance(world).character;
}

void SchoolWalk::act(Context& c) {
    engine::Joystick* stick = shown_joystick(c.world);
    const Guidance g = read_guidance(c.world);
    if (!stick || !g.character) return;
    const JoystickPlace place = joystick_place(*stick);
    if (!c.hand.held()) {
        c.hand.press(place.centre);
        placed_ = false;
        still_ = wiggle_ = 0.0f;
        return;
    }

    const float dt = c.world.time().delta;  // game time: a paused game is not a stuck character
    const glm::vec3 here = g.character->transform().position();
    if (!placed_ || glm::length(flat(here - last_place_)) >= stuck_distance) {
        last_place_ = here;
        placed_ = true;
        still_ = 0.0f;
    } else if ((still_ += dt) >= stuck_seconds) {
        wiggle_ = wiggle_seconds;
        side_ = c.random.value() < 0.5f ? -1.0f : 1.0f;
        still_ = 0.0f;
    }
    glm::vec3 dir = g.direction;
    if (wiggle_ > 0.0f) {
        wiggle_ -= dt;
        dir = glm::normalize(glm::vec3(g.direction.z, 0.0f, -g.direction.x) * side_ - g.direction * 0.3f);
    }
    const glm::vec2 point = place.point_for(axes_for(c.world, *g.character, dir));
    if (glm::length(point - c.hand.position()) > 0.5f) c.hand.move(point);
}

void SchoolWalk::stop(Context& c) {
    c.hand.release();
    placed_ = false;
}

}  // namespace autopilot
