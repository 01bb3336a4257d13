#pragma once
// The panels of the pop lessons. Each is a top-level screen of its own (a canvas drawn above the
// classroom board and below the school's HUD, which keeps the lesson's sentence on top) with
// ColorPopManager on its child 0, stretched over the screen:
//   - balloons (lesson 12): six balloons of six colours, each with its own pattern or face, rise
//     from behind the grass and float off the top; a tapped one bursts;
//   - shapes (lesson 13): six forms drift sideways across the screen; a tapped one grows and fades.
// The target sits on a card in the top left corner, the bar on the ground at the bottom, a cup at
// its full end; both draw over the drifting objects.
#include "engine/core/prefab.h"

namespace game {

// Above the classroom canvas (5), below the school's HUD (10).
inline constexpr int kPopPanelSortOrder = 6;

engine::Prefab make_balloon_pop_panel();
engine::Prefab make_shape_tap_panel();

}  // namespace game
