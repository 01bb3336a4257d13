/*
 * Moves an object towards its target and deactivates it on arrival; a press passes it to the
 * manager found among its parents. Enabling looks up that manager and draws a new speed from its
 * limits, so a reused object can move at a different pace.
 */
#include "game/minigames/color_pop/color_object_script.h"

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "game/minigames/color_pop/color_pop_manager.h"

namespace game {

void ColorObjectScript::on_enable() {
    if (engine::Accessible* a = mark.get()) a->enabled = true;
    cpm = engine::Ref<ColorPopManager>(game_object().get_component_in_parent<ColorPopManager>());
    if (ColorPopManager* m = cpm.get()) speed = world().random().range(m->minSpeed, m->maxSpeed);
}

void ColorObjectScript::on_disable() {
    if (engine::Accessible* a = mark.get()) a->enabled = false;
}

void ColorObjectScript::update() {
    const engine::GameObject* target = targetPosition.get();
    if (!target) return;
    engine::Transform& t = transform();
    const glm::vec3 to = target->transform().local_position();
    glm::vec3 at = t.local_position();
    const glm::vec3 away = to - at;
    const float distance = glm::length(away);
    const float step = speed * world().time().delta;
    // With 20 to go and a step of 5 it covers a quarter of the way. A step that reaches the target
    // lands exactly on it, which prevents overshoot and a division by a zero distance.
    at = distance <= step ? to : at + away * (step / distance);
    t.set_local_position(at);
    if (glm::length(to - at) < kArrived) game_object().set_active(false);
}

void ColorObjectScript::on_pointer_down(const engine::PointerEvent&) {
    if (ColorPopManager* m = cpm.get()) m->PopObject(&game_object());
}

}  // namespace game
