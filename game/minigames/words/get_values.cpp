/*
 * On start, copies `b` into the `value` of the object named MANAGER, or does nothing without one.
 */
#include "game/minigames/words/get_values.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/minigames/words/manager.h"

namespace game {

void get_values::start() {
    engine::GameObject* o = world().find("MANAGER");
    MANAGER* manager = o ? o->get_component<MANAGER>() : nullptr;
    if (manager) manager->value = b;
}

}  // namespace game
