#pragma once
// A burst of paper confetti on the UI, played when the combination is right and when the safe
// opens. The pieces are children made when the panel is built, hidden until play(); each flies out
// from the object's centre, falls, and fades over its last third. Game time: it holds while paused.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace game {

class Confetti : public engine::Component {
public:
    float seconds = 1.8f;                // how long a burst lasts
    float speed_min = 450.0f, speed_max = 1000.0f;  // canvas units per second
    float gravity = 1500.0f;

    // Makes `count` pieces of the given colours (each of about `size` canvas units).
    void make_pieces(int count, const std::vector<glm::vec4>& colours, float size);
    // Starts a burst; a burst already flying starts over.
    void play();
    bool is_playing() const { return left_ > 0.0f; }
    int piece_count() const { return static_cast<int>(pieces_.size()); }

    void update() override;

private:
    struct Piece {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Image> image;
        glm::vec2 position{0.0f}, velocity{0.0f};
        float alpha = 1.0f;
    };
    void hide_all();

    std::vector<Piece> pieces_;
    float left_ = 0.0f;
};

}  // namespace game
