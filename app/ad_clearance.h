#pragma once
// `--check-ad-clearance`: after each frame, every control a child could touch (a reachable button,
// stick, slider, dial, card, piece, slot or balloon of the UI) is measured against every banner on
// screen; one nearer than engine::ReservedArea::margin_px, or under it, is noted once per control,
// ad and scene as {"event":"ad_clearance","control":LABEL,"role":ROLE,"ad":LABEL,"gap":PIXELS}
// (a negative gap is an overlap). Full-screen ads cover everything by design and are not measured.
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/rect.h"

namespace app {

// The distance between two rects on screen: 0 when they touch, negative (the overlap's smaller side,
// negated) when they overlap.
float rect_gap(const engine::Rect& a, const engine::Rect& b);

class AdClearanceCheck {
public:
    void step(engine::World& world);

private:
    std::set<std::string> noted_;
    std::string scene_;
};

}  // namespace app
