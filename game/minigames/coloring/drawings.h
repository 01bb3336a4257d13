#pragma once
// The colouring game's drawings: six pictures a child knows (a smiling sun, a house, a fish, a
// flower in its pot, a car, an ice cream), each drawn from shapes as a page to colour and in colour.
#include <span>
#include <vector>

#include "game/minigames/coloring/vector_picture.h"

namespace game::coloring {

// Pixels per design unit: a 360 x 240 picture is painted at 720 x 480.
inline constexpr float kDrawingScale = 2.0f;

std::span<const VectorPicture> drawings();

// Every drawing painted, in the order of drawings(); painted once, on first use, then shared.
const std::vector<PaintedPicture>& painted_drawings();

}  // namespace game::coloring
