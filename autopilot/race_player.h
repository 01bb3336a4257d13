#pragma once
// Runs the hurdle race once the start gate has taken the guidance arrow away: with the on-screen
// stick it heads for the foot of the lowest-numbered checkpoint gate (a Marker "checkpoint" whose
// label is its number) above the last one it crossed and still ahead of the child (its bottom edge
// above the child's feet on the screen), turning round when none is ahead, and taps the Jump button when a hurdle (Marker "hurdle") in its way is just ahead.
// There is one finger: a jump lets go of the stick, taps the button and takes the stick again (in
// the middle of its base once the tap has landed, pushing once the press has) while the child is in the air. Past the last gate (`gates`) it lets go and waits. If nothing seen moves on
// screen for `stuck_seconds` of game time while it pushes, it steps sideways for a moment.
//
// Distances on screen are in the child's own height there (its Character "player" rect), so they
// hold at any screen size.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "autopilot/headway.h"

namespace engine {
class GameObject;
struct ScreenNode;
}  // namespace engine

namespace autopilot {

class RacePlayer : public Player {
public:
    // A hurdle's foot this far above the child's feet (in child heights) is just ahead: the child
    // jumps from about a body's width before it to a metre or so away.
    int gates = 4;  // the numbered gates of a race, the last saying "Finish"
    float jump_near = 0.06f;
    float jump_far = 0.23f;
    float jump_rest = 0.75f;  // game seconds after a jump before the next
    float regrip_seconds = 2.5f;  // turning round: lets go and pushes again this often
    float lost_seconds = 8.0f;    // with no gate on screen it keeps turning round this long
    Headway headway{1.5f, 6.0f, 0.8f};

    const char* name() const override { return "race"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

    long long jumps() const { return jumps_; }

private:
    float since_jump_ = 1e9f;
    float turning_ = 0.0f;  // game seconds turning round with no gate ahead
    float unseen_ = 1e9f;   // game seconds since a gate was last on screen
    long long jumps_ = 0;
    int passed_ = 0;  // the highest gate number crossed so far
};

}  // namespace autopilot
