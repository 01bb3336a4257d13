#pragma once
// Keeps the children of a turning object upright on screen while they go round with it: the number
// marks of the dial, the dots of the handle. The UI draws every picture as its upright bounding box,
// so a turned picture would look stretched; upright, each is drawn as it is, at its turned place.
// Runs after the turns of the frame (late_update).
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace game {

class UprightChildren : public engine::Component {
public:
    void late_update() override;

private:
    glm::quat applied_{1.0f, 0.0f, 0.0f, 0.0f};
    int children_ = 0;
};

}  // namespace game
