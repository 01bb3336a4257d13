/*
 * Adds up scaled frame time, carries it through seconds, minutes and hours, and sets the hands
 * from those counters.
 */
#include "game/props/clock.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace game {
namespace {

void turn(engine::GameObject* hand, float degrees) {
    if (hand) hand->transform().set_local_euler_angles({0.0f, 0.0f, -degrees});
}

}  // namespace

void Clock::start() {
    pointerSeconds = game_object().find_child(kSecondsHand);
    pointerMinutes = game_object().find_child(kMinutesHand);
    pointerHours = game_object().find_child(kHourHand);
    // Minutes and hour are not reset, so values set beforehand give the starting time.
    seconds = 0;
    msecs = 0.0f;
}

void Clock::tick() {
    if (++seconds < 60) return;
    seconds = 0;
    if (++minutes < 60) return;
    minutes = 0;
    if (++hour >= 24) hour = 0;
}

void Clock::update() {
    msecs += world().time().delta * clockSpeed;
    if (msecs >= 1.0f) {
        // Subtracting keeps the fraction: 1.25 leaves 0.25 for the next second.
        msecs -= 1.0f;
        tick();
    }
    set_hands();
}

void Clock::set_hands() {
    turn(pointerSeconds.get(), static_cast<float>(seconds) * 6.0f);
    turn(pointerMinutes.get(), static_cast<float>(minutes) * 6.0f);
    // At 3:30 the hour hand stands at 15 + 90 = 105 degrees.
    turn(pointerHours.get(), static_cast<float>(minutes) * 0.5f + static_cast<float>(hour) * 30.0f);
}

}  // namespace game
