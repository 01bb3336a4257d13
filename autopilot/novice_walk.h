#pragma once
// Walks to the current destination as a child new to the game does: with the on-screen stick, by
// what the guide shows on screen, never by the navigation path. It heads for the trail's dots a few
// strides ahead of the child (their place on screen against the child's feet), else along the
// arrow's `pointing`, else sideways towards the edge pointer's side, which turns the view round.
//
// It is late and unsteady: it acts on what the screen showed `reaction_seconds` of game time ago,
// and its push is off by an error drawn from the seeded random, up to `noise_degrees` either way,
// drawn afresh every `noise_every_seconds`. It keeps its push until the way shown has turned
// `steady_degrees` from it, so the view coming round behind the child does not set it circling. When
// the child gets nowhere it steps aside (Headway).
#include <deque>
#include <optional>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "autopilot/headway.h"

namespace engine {
class ScreenTree;
}

namespace autopilot {

// The way the guide on screen shows to walk, in the stick's axes (x to the right of the view, y into
// the screen), unit length; nullopt when it shows none. `ahead` is the trail dot aimed at ("1" the
// nearest): the farthest on screen up to it, else the nearest seen.
std::optional<glm::vec2> guide_way(engine::ScreenTree& screen, int ahead);

class NoviceWalk : public Player {
public:
    float reaction_seconds = 0.4f;
    float noise_degrees = 25.0f;
    float noise_every_seconds = 0.4f;
    int ahead = 3;
    float steady_degrees = 20.0f;
    Headway headway{2.0f, 6.0f, 1.0f};

    const char* name() const override { return "novice"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

private:
    struct Seen {
        float at;  // clock_ when it was seen
        glm::vec2 way;
    };
    std::deque<Seen> seen_;     // what the screen showed, oldest first
    glm::vec2 acting_on_{0.0f}; // the way seen reaction_seconds ago (zero: nothing seen yet)
    glm::vec2 pushing_{0.0f};   // the way pushed, before the noise
    float clock_ = 0.0f;        // game seconds of this walk
    float noise_ = 0.0f;        // radians
    float noise_left_ = 0.0f;
};

}  // namespace autopilot
