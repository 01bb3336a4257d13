#pragma once
// Draws the eye to a button: while enabled its scale pulses gently and its face glows towards
// `glow`. Disabling puts the scale and colour back as they were when the shine began.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class ShineEffect : public engine::Component {
public:
    float period = 1.2f;     // seconds of one pulse, game time
    float amplitude = 0.08f; // extra scale at the peak
    glm::vec4 glow{1.0f, 0.97f, 0.6f, 1.0f};

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    float phase_ = 0.0f;
    bool saved_ = false;
    glm::vec3 base_scale_{1.0f};
    glm::vec4 base_colour_{1.0f};
};

}  // namespace game
