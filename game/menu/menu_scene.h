#pragma once
// Scene 1, the menu: a camera and light over the character stage `library` (one model per
// character look, all hidden), and the canvas "Canvas" holding, in draw order, the main panel
// BGMENU, the character selection, the level selection (20 level buttons in a sideways scrolling
// list) and the loading panel. When "start" is not 1 the start-up loading bar runs first.
//
// The level list fits the canvas width (level_list_layout.h); a star marks a completed level (its
// index below "LevelLock") and the newest open level shines. The loading bars move over game time
// (FillOverTime), and a LoadingPercentage under each reads the fill after the frame's updates.
#include "engine/core/world.h"
#include "game/core/day_ids.h"

namespace game {

class MainMENU;

// Everything of the scene; returns the controller, awake.
MainMENU* build_menu_content(engine::World& world);

}  // namespace game
