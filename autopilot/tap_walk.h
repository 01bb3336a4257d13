#pragma once
// Walks to the current destination as a child who never finds the stick: only by tapping what the
// guide shows, which walks the child there by itself. In turn of choice: the destination's marker,
// the farthest dot of the trail on screen, the arrow over the child (before dots only a step or so
// away on screen, which would walk the child a step), and with none of them (the edge pointer alone)
// the ground towards the edge pointer's side. Nothing of the UI may be under a
// tap (it would take it).
//
// It taps once the walk shows, again when the marker comes into view, and whenever the child has
// stood still (nothing seen moves on screen, Headway) for `still_seconds` of game time: the walk
// ended at the dot tapped, or the tap led nowhere. Each tap in a row that leads nowhere aims at a
// dot nearer the child, then at the arrow, then the ground aside.
#include "autopilot/autopilot.h"
#include "autopilot/headway.h"

namespace autopilot {

class TapWalk : public Player {
public:
    float still_seconds = 0.6f;
    float tap_rest_seconds = 0.3f;  // after a tap, until the walk it starts shows
    // Only watched: a tapper never steps aside itself.
    Headway headway{1e9f, 3.0f, 0.0f};

    const char* name() const override { return "tapper"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

    long long taps() const { return taps_; }

private:
    bool tap(Context& context);

    bool tapped_ = false;       // this walk has had its first tap
    bool marker_tapped_ = false;
    bool walked_ = false;       // something seen moved since the last tap
    int misses_ = 0;            // taps in a row after which the child stood still
    float rest_ = 0.0f;
    long long taps_ = 0;
};

}  // namespace autopilot
