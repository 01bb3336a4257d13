#pragma once
// Something to tap in a stay (the clock, the lunch): a tap makes it answer for a moment and play a
// cue through "SoundManager", and changes nothing else, so the stay keeps its time. It wiggles (turns
// to and fro about its own forward axis, dying away) or bounces (grows and settles). A new tap starts
// the move again from rest.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace game {

class SoundManager;

class TapAnswer : public engine::Component {
public:
    enum class Move { Wiggle, Bounce };
    Move move = Move::Wiggle;
    double seconds = 0.6;  // game time
    float amount = 12.0f;  // a wiggle's widest turn in degrees; a bounce grows by amount percent
    void (SoundManager::*cue)() = nullptr;

    void answer();
    bool moving() const { return moving_; }

    void on_disable() override;  // put back at rest

private:
    engine::Sequence Move_();
    void rest();

    bool moving_ = false;
    engine::SequenceId move_id_ = 0;
    glm::quat rest_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 rest_scale_{1.0f};
};

}  // namespace game
