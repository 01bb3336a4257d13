#pragma once
// The ball game, on the ball area's trigger volume: five seconds of game time after the child
// ("Player") first comes onto the pitch the errand is reported. Later entries, and leaving the
// area, change nothing; AA is never reset, so a component reports once.
#include "engine/core/sequence.h"
#include "engine/physics/contact_listener.h"
#include "game/activity/activity.h"

namespace game {

class FOOTBALL : public Activity, public engine::ContactListener {
public:
    static constexpr double kPlaySeconds = 5.0;

    bool AA = false;  // the child has come onto the area once

    FOOTBALL() : Activity("FOOTBALL", {CleanUp::None, 0.0}) {}

    void on_trigger_enter(engine::Collider& other) override;
    engine::Sequence runTheGame();
};

}  // namespace game
