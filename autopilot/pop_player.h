#pragma once
// Plays the pop lessons: reads the target in the corner and taps drifting things that show the same
// (the same label), as a child does. It picks one, follows it with its eyes for a moment, then the
// finger lands where the thing is by then; it rests a little between taps. Now and then
// (`wrong_chance`, drawn once for each tap) it taps one that is not like the target. It taps only
// what a finger there would reach, well inside the screen: nothing hidden under the corner card or
// the ground, nothing that has popped already.
//
// On the screen: the target (tag "target", role Balloon or Image), the drifting things (role
// Balloon, tag "balloon" or "shape", enabled while they can be popped) and the bar (Image "progress").
#include <string>

#include "autopilot/autopilot.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
struct ScreenNode;
}  // namespace engine

namespace autopilot {

class PopPlayer : public Player {
public:
    float wrong_chance = 0.15f;
    float min_look_seconds = 0.25f, max_look_seconds = 0.6f;  // following the chosen one
    float min_rest_seconds = 0.15f, max_rest_seconds = 0.5f;  // after a tap
    float edge_margin = 60.0f;  // pixels: a thing nearer the screen's edge is not yet (or no longer) tapped

    const char* name() const override { return "pop"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

    long long taps() const { return taps_; }
    long long wrong_taps() const { return wrong_taps_; }

private:
    bool tappable(Context& c, const engine::ScreenNode& n) const;
    void choose(Context& c, const std::string& target);

    engine::Ref<engine::GameObject> chosen_;
    bool chosen_wrong_ = false;
    bool rolled_ = false;      // whether the next tap's wrong chance was drawn
    bool wrong_next_ = false;  // the next tap goes to one unlike the target, if one is seen
    float wait_ = 0.0f;
    long long taps_ = 0;
    long long wrong_taps_ = 0;
};

}  // namespace autopilot
