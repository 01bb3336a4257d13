#pragma once
// Hit-testing the finger against 2D colliders on a screen canvas. There an object's world x and y
// are its place in screen pixels (engine/ui/canvas.h), so the pointer's world point is its screen
// position and no camera is needed.
namespace engine {
class Collider2D;
}

namespace game {

// True when `collider` is the top-most 2D collider under the pointer and nothing drawn above the
// collider's canvas (a popup, the pause panel) covers that point.
bool pointer_over(const engine::Collider2D& collider);

}  // namespace game
