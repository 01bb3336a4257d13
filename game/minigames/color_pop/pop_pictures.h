#pragma once
// The pictures of the pop lessons, drawn from pixels once per process and shared after that.
//
// Balloons differ by colour and each colour carries its own pattern or face, so a child who cannot
// tell the colours apart still tells the balloons apart; the target in the corner uses the same
// picture. The shapes differ by form (each form keeps one colour of its own). Kinds are indices
// into the look tables, the order the games' objectNo values follow.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/sprite.h"

namespace game::color_pop {

inline constexpr int kKinds = 6;

enum class Pattern { Dots, Stripes, Face, Star, Heart, Zigzag };
enum class Form { Circle, Square, Triangle, Star, Heart, Diamond };

struct BalloonLook {
    const char* label;  // what a child sees, in words
    glm::vec4 colour;
    Pattern pattern;
};

struct ShapeLook {
    const char* label;
    glm::vec4 colour;
    Form form;
};

const std::array<BalloonLook, kKinds>& balloon_looks();
const std::array<ShapeLook, kKinds>& shape_looks();

// Design sizes of the pictures, in pixels; the panels show them at half that many canvas units. A
// burst is drawn at half that resolution.
inline constexpr glm::ivec2 kBalloonPixels{240, 336};
inline constexpr glm::ivec2 kShapePixels{260, 260};

// A balloon of the kind with its string; its burst (same size, centred on the balloon's body).
engine::SpriteRef balloon_sprite(int kind);
engine::SpriteRef burst_sprite(int kind);
engine::SpriteRef shape_sprite(int kind);

}  // namespace game::color_pop
