/*
 * Shows or hides the cross image of the current school day, reached through the world's HandBack
 * service; if any link is missing, nothing happens.
 */
#include "game/minigames/classroom_cross.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/activity/school_day.h"

namespace game {

void show_classroom_cross(engine::World& world, bool shown) {
    const HandBack* back = world.find_service<HandBack>();
    SchoolDay* day = back ? back->day() : nullptr;
    if (engine::Image* cross = day ? day->cross.get() : nullptr) cross->game_object().set_active(shown);
}

}  // namespace game
