/*
 * Looks the collider up once in start, then tests it with pointer_over only on a frame with a
 * fresh press that nothing else has captured, so one press invokes the event once at most.
 */
#include "game/minigames/lock/on_mouse_d.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "game/minigames/lock/pointer_over.h"

namespace game {

void OnMouseD::start() { col_ = engine::Ref<engine::Collider2D>(game_object().get_component<engine::Collider2D>()); }

void OnMouseD::update() {
    const auto& input = world().service<engine::Input>();
    if (!input.pointer_down() || input.pointer_captured()) return;
    if (const engine::Collider2D* own = col_.get(); own && pointer_over(*own)) method.invoke();
}

}  // namespace game
