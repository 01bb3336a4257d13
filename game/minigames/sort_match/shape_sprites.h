#pragma once
// The shapes of the shapes game as white pixel sprites, tinted by the image colour: a solid shape
// with a darker rim (a piece), and its outline over a faint fill (the picture in a slot). Every form
// differs in outline from the others, so the game can be played without telling colours apart.
#include "engine/core/sprite.h"

namespace game::sort_match {

enum class ShapeForm { Circle, Square, Triangle, Star, Heart, Diamond, Rectangle, Moon, Arrow, Plus };
inline constexpr int kShapeForms = 10;

enum class ShapeStyle { Solid, Outline };

// `size` x `size` pixels; made once per form, style and size and shared after that.
engine::SpriteRef shape_sprite(ShapeForm form, ShapeStyle style, int size = 112);

// Whether a point lies inside the form: x right, y up, the form fitting in [-1, 1] on both axes.
bool inside_shape(ShapeForm form, float x, float y);

// A ten-frame: two rows of five dots, the first `count` filled and the rest rings (white, tinted).
engine::SpriteRef ten_frame_sprite(int count);

}  // namespace game::sort_match
