#pragma once
// Turns the guidance arrow's flat body towards the main camera so that it reads as an arrow from
// every side: the body's face (+y) leans towards the camera, and its tip (+z) keeps the arrow's
// direction on the ground as far as a face turned that way can show it. Seen from behind, an arrow
// pointing away shows its tip up the screen; seen from the front, one pointing at the viewer shows
// it down the screen; from the side, it points across. The arrow's own object (whose +z the screen
// tree reads as `pointing`) is left as Arrow aims it: only this child turns.
//
// When the camera comes so close that the body would leave the top of the screen, the body drops
// until it fits, by at most `kMostDrop` units; a camera closer than kGoneWithin + kShrinkOver sees
// it shrink, and none of it within kGoneWithin. Runs in late_update, after the follow camera moved.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class ArrowFacing : public engine::Component {
public:
    // How far the face leans past the camera's direction towards straight up: some of the ground's
    // lie is kept, so the arrow still looks laid along the way and not stuck on the screen.
    static constexpr float kUpLean = 0.8f;
    // The body's top stays below this share of the screen's height from its top edge.
    static constexpr float kTopMargin = 0.1f;
    // The body's reach above its centre, in its own units, for the top test.
    static constexpr float kReach = 0.45f;
    static constexpr float kMostDrop = 0.6f;
    static constexpr float kGoneWithin = 0.8f;
    static constexpr float kShrinkOver = 1.2f;

    void awake() override;
    void late_update() override;

private:
    glm::vec3 rest_{0.0f};  // the body's local place when nothing is cut off
    glm::vec3 size_{1.0f};  // and its scale
};

}  // namespace game
