/*
 * Finds the live school day and passes an activity's completion to it.
 */
#include "game/activity/school_day.h"

#include <string>

#include "engine/core/log.h"

namespace game {

// The connected day wins; the search by name serves the time before the controller connects or
// after it has gone.
SchoolDay* SchoolDay::find(engine::World& world) {
    if (HandBack* back = world.find_service<HandBack>())
        if (SchoolDay* day = back->day()) return day;
    engine::GameObject* o = world.find("MainGameMaganer");
    return o ? o->get_component<SchoolDay>() : nullptr;
}

void HandBack::hand_back(const char* by) {
    if (SchoolDay* day = SchoolDay::find(world_))
        day->complete(by);
    else
        engine::log_error(std::string(by) + " ended its errand but the school scene has no MainGameMaganer");
}

}  // namespace game
