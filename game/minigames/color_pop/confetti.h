#pragma once
// Confetti on the UI for a won game: paper pieces shot up from both bottom corners that flutter and
// fall, fading over their last half second. The pieces are made with the panel (hidden) and reused
// by every play; the component costs nothing per frame except while the pieces are in the air.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace game::color_pop {

class Confetti : public engine::Component {
public:
    // Children of this object, which is stretched over the screen; positions are local to it.
    std::vector<engine::Ref<engine::Image>> pieces;
    std::vector<glm::vec4> colours;
    float seconds = 2.0f;
    float gravity = 900.0f;  // canvas units per second squared

    // Launches every piece again from the corners and starts the per-frame step.
    void play();
    bool playing() const { return enabled(); }

    void update() override;

    // Adds `count` hidden pieces under `object`, with the component disabled until play().
    static Confetti* build(engine::GameObject& object, int count, std::vector<glm::vec4> colours);

private:
    struct Motion {
        glm::vec2 velocity{0.0f};
        float spin = 0.0f;  // flutter, radians per second
        float phase = 0.0f;
    };
    std::vector<Motion> motion_;
    float elapsed_ = 0.0f;
};

}  // namespace game::color_pop
