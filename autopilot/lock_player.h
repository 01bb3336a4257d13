#pragma once
// Plays the combination lock as a child does, with drags. On the dial it reads the combination,
// takes the first number not yet entered, finds that number on the dial, puts a finger on it and
// turns it round the dial's centre up under the pointer, then presses the confirm button once the
// dial shows it. Now and then (`wrong_confirm_chance`, once per number) it stops one number off and
// presses anyway, sees the number was not taken, and turns again. On the safe it takes the
// handle's knob and turns it over the top into the ring the safe opens in, again until it opens.
//
// On the screen: the dial (Dial "dial", label the number under the pointer), its numbers (Text
// "mark"), the pointer (Image "pointer"), the combination (Text "combination", `selected` once
// entered), the confirm button (Button "confirm"); the handle (Dial "handle"), its knob (Image
// "knob") and the ring (Image "open").
#include <glm/glm.hpp>

#include "autopilot/autopilot.h"

namespace autopilot {

class LockPlayer : public Player {
public:
    float wrong_confirm_chance = 0.1f;
    float min_turn_seconds = 0.5f, max_turn_seconds = 0.9f;

    const char* name() const override { return "lock"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

    long long turns() const { return turns_; }
    long long confirms() const { return confirms_; }

private:
    enum class Phase { Looking, Pressed, Turning, Settling };

    void look_at_dial(Context& c);
    void look_at_handle(Context& c);
    // Presses at `from` and turns it round `centre` by `degrees` (counter-clockwise as seen).
    void begin_turn(Context& c, glm::vec2 from, glm::vec2 centre, float degrees);

    Phase phase_ = Phase::Looking;
    float wait_ = 0.0f;
    int frames_ = 0;
    // The number it means to confirm, and for which entry it has drawn its chance of a slip.
    int aim_ = -1;
    int rolled_for_ = -1;
    // The turn under way.
    glm::vec2 centre_{0.0f};
    float radius_ = 0.0f, from_degrees_ = 0.0f, by_degrees_ = 0.0f;
    float duration_ = 0.0f, elapsed_ = 0.0f;
    long long turns_ = 0;
    long long confirms_ = 0;
};

}  // namespace autopilot
