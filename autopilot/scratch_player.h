#pragma once
// Plays the scratch colouring: rubs the drawing (an Image tagged "scratch", whose rect is where to
// rub) as a child does, finger down, back and forth in rows from top to bottom at a steady pace
// with a little wobble, then lifts the finger and rubs again with the rows shifted half a gap,
// until the drawing stops taking rubs (its node no longer `enabled`: the picture counts as done)
// or goes away.
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "engine/ui/rect.h"

namespace autopilot {

class ScratchPlayer : public Player {
public:
    float min_speed = 1100.0f, max_speed = 1600.0f;  // screen pixels a second
    int rows = 9;                                     // rows a sweep of the drawing's height
    float rest_seconds = 0.25f;                       // the finger off the picture between sweeps

    const char* name() const override { return "scratch"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

    long long sweeps() const { return sweeps_; }

private:
    void plan(Context& c, const engine::Rect& rect);

    std::vector<glm::vec2> path_;  // the sweep under way, in screen pixels
    std::size_t next_ = 0;         // the waypoint the finger heads for
    float speed_ = 0.0f;
    float rest_ = 0.0f;
    long long sweeps_ = 0;
};

}  // namespace autopilot
