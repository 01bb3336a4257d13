/*
 * Turns the pointer's down and up edges into listener calls on the object where the press began,
 * which pressed_ remembers between the two. Down is handled before up, so a click that starts and
 * ends within one step still gives both calls.
 */
#include "engine/physics/pointer_presses.h"

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/listener_dispatch.h"
#include "engine/physics/physics_world.h"

namespace engine {

GameObject* PointerPresses::under_pointer() {
    Camera* camera = Camera::main(world_);
    auto* input = world_.find_service<Input>();
    if (!camera || !input) return nullptr;
    const glm::vec2 size = world_.service<Screen>().size;
    if (size.x <= 0.0f || size.y <= 0.0f) return nullptr;
    const Ray ray = camera->screen_point_to_ray(input->pointer_position(), size);
    if (Collider2D* c = physics_.pick_2d(ray)) return &c->game_object();
    if (auto hit = physics_.raycast(ray, camera->far_plane, TriggerQuery::Collide)) return &hit->collider->game_object();
    return nullptr;
}

void PointerPresses::step() {
    auto* input = world_.find_service<Input>();
    if (!input) return;
    if (input->pointer_down() && !input->pointer_captured()) {
        GameObject* target = under_pointer();
        // Stored even when null, so a press over nothing replaces the previous target and its
        // release calls no one.
        pressed_ = target;
        if (target) for_each_listener(*target, [](ContactListener& l) { l.on_pointer_press(); });
    }
    if (input->pointer_up()) {
        GameObject* target = pressed_.get();
        // Cleared before the listeners run, so pressed() is already null inside
        // on_pointer_release.
        pressed_.reset();
        if (target) for_each_listener(*target, [](ContactListener& l) { l.on_pointer_release(); });
    }
}

}  // namespace engine
