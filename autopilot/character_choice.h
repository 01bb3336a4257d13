#pragma once
// The character carousel: steps it with its arrow buttons ("<" and ">", the shorter way round)
// until the wanted character is shown, then taps "Select". Without a wish it takes the one shown.
// It looks a moment at each character before the next tap. Which one is shown, of how many, it
// reads off the row of page dots under the carousel (Images tagged "page", the shown one selected).
#include <optional>

#include "autopilot/autopilot.h"

namespace engine {
class ScreenTree;
}

namespace autopilot {

// The carousel while its select button can be tapped: which character is shown, of how many.
struct Carousel {
    int shown = -1;  // -1: no dot is lit
    int count = 0;
};
std::optional<Carousel> read_carousel(engine::ScreenTree& screen);

class CharacterChoice : public Player {
public:
    float look_seconds = 0.4f;

    const char* name() const override { return "character"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context&) override { wait_ = 0.0f; warned_ = false; }

private:
    float wait_ = 0.0f;  // unscaled seconds before the next tap
    bool warned_ = false;
};

}  // namespace autopilot
