#pragma once
// Moves the fill of the Image on its object smoothly over game time, so a loading bar is seen to
// move all through a wait. With `seconds` above 0 it fills from 0 to 1 over that time each time the
// object is shown (the start-up splash's bar, which waits on a timer rather than on a load);
// fill_to() moves it from where it stands to any amount over any time.
//
// The fill a frame shows is where the motion stands at the end of that frame, so the last frame
// drawn before a wait of the same length ends shows the bar full.
#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class FillOverTime : public engine::Component {
public:
    float seconds = 0.0f;

    // From the current fill to `target` (0 to 1) over `over` seconds of game time; at once when
    // `over` is 0 or less. Replaces a motion under way.
    void fill_to(float target, double over);
    bool moving() const { return moving_; }

    void on_enable() override;
    void update() override;

private:
    void apply(double elapsed);

    float from_ = 0.0f;
    float to_ = 0.0f;
    double begun_ = 0.0;
    double span_ = 0.0;
    bool moving_ = false;
};

// The FillOverTime of `bar`'s object; one that only moves when told to is added if there is none.
FillOverTime& fill_over_time(engine::Image& bar);

}  // namespace game
