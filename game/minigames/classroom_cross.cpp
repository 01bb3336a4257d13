/*
 * Switches the classroom's shared cross image on or off, and does nothing when the controller or
 * its cross is absent.
 */
#include "game/minigames/classroom_cross.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/school/main_game_maganer.h"

namespace game {

void show_classroom_cross(bool shown) {
    MainGameMaganer* controller = MainGameMaganer::Instance.get();
    if (engine::Image* cross = controller ? controller->cross.get() : nullptr) cross->game_object().set_active(shown);
}

}  // namespace game
