#pragma once
// A clock face whose hands turn with game time. The hands are the face's children named
// "rotation_axis_pointer_seconds", "rotation_axis_pointer_minutes" and "rotation_axis_pointer_hour",
// found at the first frame; each turns about its local z axis, clockwise seen from the face's -z
// side. The clock counts at most one second a frame, however large `clockSpeed` is, and runs on
// from 23:59:59 to 0:00:00.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class Clock : public engine::Component {
public:
    static constexpr const char* kSecondsHand = "rotation_axis_pointer_seconds";
    static constexpr const char* kMinutesHand = "rotation_axis_pointer_minutes";
    static constexpr const char* kHourHand = "rotation_axis_pointer_hour";

    int minutes = 0;
    int hour = 0;
    float clockSpeed = 1.0f;
    int seconds = 0;
    float msecs = 0.0f;
    engine::Ref<engine::GameObject> pointerSeconds;
    engine::Ref<engine::GameObject> pointerMinutes;
    engine::Ref<engine::GameObject> pointerHours;

    void start() override;
    void update() override;

private:
    void tick();
    void set_hands();
};

}  // namespace game
