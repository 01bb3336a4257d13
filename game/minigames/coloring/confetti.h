#pragma once
// A burst of stars and paper dots over a screen panel: play() throws them up from the middle of
// the object's rect; they fall back under gravity and fade, and the component stops stepping once
// the last has gone. The pieces are made on the first play and reused after.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace game::coloring {

class Confetti : public engine::Component {
public:
    int count = 36;
    float seconds = 1.8f;         // each piece's life
    float speed_min = 450.0f, speed_max = 900.0f;  // canvas units a second
    float gravity = 1100.0f;

    void awake() override;
    void play();
    bool playing() const { return enabled(); }

    void update() override;

private:
    struct Piece {
        engine::Ref<engine::Image> image;
        glm::vec2 position{0.0f}, velocity{0.0f};
        float age = 0.0f;
    };
    std::vector<Piece> pieces_;
};

}  // namespace game::coloring
