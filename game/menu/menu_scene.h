#pragma once
// Scene 1, the menu: a camera and light over the character stage `library` (one model per
// character look, all hidden), and the canvas "Canvas" holding, in draw order, the main panel
// BGMENU, the character selection, the level selection (20 level buttons in a sideways scrolling
// list) and the loading panel. When "start" is not 1 the start-up loading bar runs first.
#include "engine/core/world.h"

namespace game {

class MainMENU;

inline constexpr int level_count = 20;

// Everything of the scene; returns the controller, awake.
MainMENU* build_menu_content(engine::World& world);

}  // namespace game
