#pragma once
// The combination lock's panel (lesson 14): a top-level panel with a screen canvas of its own,
// drawn above the classroom and below the school's HUD, so the lesson's objective bar stays on top.
// CombinationLockManager sits one level below its root.
//
// The dial stage: a dial of ten big numbers 0 to 9 (clockwise from the top) that the finger turns,
// a pointer window at the top whose number also shows in the dial's middle (the numbers stand apart,
// so the window's yellow ring frames the number it reads and none of its neighbours), the
// combination on a card with the numbers entered below it, and a big confirm button. The safe
// stage: a safe door whose handle the finger turns from its right side over the top into the green
// ring on its left.
//
// On the screen tree: the dial (Dial "dial", label the number under the pointer), its numbers
// (Text "mark"), the pointer (Image "pointer"), the combination (Text "combination", selected once
// entered), the button (Button "confirm"), the handle (Dial "handle") with its knob (Image "knob")
// and the ring it opens in (Image "open").
#include <string>
#include <vector>

#include "engine/core/prefab.h"

namespace game {

inline constexpr int kLockPanelSortOrder = 6;  // the classroom canvas is 5, the HUD 10

// The combinations a game draws from: three different numbers each.
const std::vector<std::string>& lock_combinations();

engine::Prefab make_combination_lock_panel();

}  // namespace game
