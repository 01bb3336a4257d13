#pragma once
// Walks the character to the current destination with the on-screen stick, following the guidance
// arrow as it shows on screen: the stick is held the way the arrow points (its node's `pointing`,
// which is in the frame the character walks in: movement is relative to the camera). Pressed at the
// stick's centre, the finger is kept down while walking and lifted when the stick goes away (the
// destination's trigger hid the HUD). If nothing seen around the child (the signs and markers
// listed on the screen) moves on screen for `stuck_seconds` of game time while the stick is pushed,
// it steps sideways for a moment and tries again.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "autopilot/headway.h"

namespace engine {
class GameObject;
class ScreenTree;
struct ScreenNode;
}  // namespace engine

namespace autopilot {

// The guidance arrow while it is on screen and points somewhere on the ground; null otherwise.
const engine::ScreenNode* guidance_arrow(engine::ScreenTree& screen);

class SchoolWalk : public Player {
public:
    Headway headway{2.0f, 6.0f, 1.0f};

    const char* name() const override { return "walk"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

};

}  // namespace autopilot
