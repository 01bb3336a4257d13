#pragma once
// Confetti on the UI for a won game. The pieces are children of this object, made once (with the
// panel, or on the first play) and reused by every play; they stay hidden until play() and the
// component is disabled, costing nothing per frame, once the last piece has gone. Positions are
// local to the object's rect; the step runs on game time, so a burst holds while the game is paused.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sprite.h"

namespace engine {
class Image;
}

namespace game {

class ScreenConfetti : public engine::Component {
public:
    enum class Launch { Centre, BottomCorners };

    // Piece i takes shapes[i % size]; an untinted shape keeps its own colours (an emoji).
    struct Shape {
        engine::SpriteRef sprite;
        glm::vec2 size{20.0f};
        bool tinted = true;
    };

    int count = 36;
    std::vector<Shape> shapes;
    std::vector<glm::vec4> colours;  // piece i takes colours[i % size], or a random one each play
    bool random_colours = false;

    float seconds = 1.8f;  // each piece's life
    float fade = 0.6f;     // seconds at the end of a life over which a piece fades out
    float start_jitter = 0.0f;  // a piece starts up to this far into its life
    float speed_min = 450.0f, speed_max = 900.0f;  // canvas units a second
    float gravity = 1100.0f;
    float drag = 0.0f;  // share of the speed lost a second

    Launch launch = Launch::Centre;
    // Centre: degrees either side of straight up, and how far from the centre a piece may start.
    float spread = 50.0f;
    glm::vec2 scatter_min{0.0f}, scatter_max{0.0f};
    // Corners: degrees above the horizontal, towards the middle; the corners sit `inset` inside the rect.
    float corner_angle_min = 55.0f, corner_angle_max = 80.0f;
    float inset = 40.0f;

    bool flutter = false;  // pieces turn about their upright axis as they fall

    void awake() override;
    // Makes the hidden pieces now, if they are not made yet.
    void make_pieces();
    // Launches every piece again; a burst already flying starts over.
    void play();
    bool playing() const { return enabled(); }
    int piece_count() const { return static_cast<int>(pieces_.size()); }

    void update() override;

private:
    struct Piece {
        engine::Ref<engine::Image> image;
        glm::vec2 position{0.0f}, velocity{0.0f};
        float age = 0.0f;
        float spin = 0.0f, phase = 0.0f;  // flutter, radians a second and start
    };
    std::vector<Piece> pieces_;
};

}  // namespace game
