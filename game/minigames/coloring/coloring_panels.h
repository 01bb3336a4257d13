#pragma once
// The scratch colouring panel (lesson 10): a top-level panel with its own canvas, drawn under the
// school's HUD, ColoringGameManager on its root. A board with the drawing in the middle: the
// coloured picture under the scratch layer (marked Image "scratch", labelled what it shows), crayons
// either side, a finger rubbing to and fro until the first scratch, and confetti for the end. The
// layer's notification, at 85 % of the drawing uncovered, calls GameComplete.
#include "engine/core/prefab.h"

namespace game {

inline constexpr float kColoringCompleteShare = 0.85f;
inline constexpr int kColoringCanvasOrder = 6;  // above the classroom canvas, below the HUD's objective bar

engine::Prefab make_coloring_panel();

}  // namespace game
