#pragma once
// A pointing finger that rubs to and fro over the drawing until the child first scratches it,
// then goes away: what to do, shown without words.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class ScratchLayer;
}

namespace game::coloring {

class ScratchHint : public engine::Component {
public:
    engine::Ref<engine::ScratchLayer> layer;
    float reach = 220.0f;   // canvas units either side of where it starts
    float period = 1.6f;    // seconds for one rub there and back
    float gone_at = 0.01f;  // the share scratched that sends it away

    void start() override;
    void update() override;

private:
    glm::vec2 home_{0.0f};
    float time_ = 0.0f;
};

}  // namespace game::coloring
