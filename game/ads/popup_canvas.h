#pragma once
// The message popup's objects, built in code: the root "PopupCanvas" (a Canvas drawn above every
// other canvas, with the PopUpManager); its first child "Popup" is the popUpCanvas, a full-screen
// dimming backdrop holding the rounded window with the heading, the message and the six buttons.
// The popup starts hidden.
#include "engine/core/world.h"

namespace game {

class PopUpManager;

inline constexpr int popup_sort_order = 1000;

// Null when a live popup already exists (the new copy has removed itself).
PopUpManager* create_popup_canvas(engine::World& world);

}  // namespace game
