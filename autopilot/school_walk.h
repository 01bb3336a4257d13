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
    float stuck_seconds = 2.0f;
    float stuck_pixels = 6.0f;  // how far something seen must move on screen in that time
    float wiggle_seconds = 1.0f;

    const char* name() const override { return "walk"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

private:
    using Landmarks = std::vector<std::pair<const engine::GameObject*, glm::vec2>>;
    // Whether the landmarks seen now are not those of the last headway, or one of them moved.
    bool made_headway(const Landmarks& now) const;

    Landmarks landmarks_;  // the signs and markers seen at the last headway, with their centres
    Landmarks now_;        // this frame's, kept to reuse its storage
    float still_ = 0.0f;   // game seconds since the last headway
    float wiggle_ = 0.0f;  // game seconds of sidestep left
    float side_ = 1.0f;    // which way the next sidestep goes
};

}  // namespace autopilot
