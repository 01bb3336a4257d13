#pragma once
// The canteen's meal panel `food`: a dimmed backdrop over the canvas with a plate whose dish
// (ProdImg, filled from the bottom) empties while the child eats; FEEDUP is on the panel itself.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

// Builds `food` under `canvas_parent` (a UI object or a canvas), inactive until the school day
// shows it. `canteen_destination` is the canteen's destination, put back when the meal ends.
engine::GameObject* build_food_panel(engine::World& world, engine::GameObject* canvas_parent,
                                     engine::GameObject* canteen_destination);

}  // namespace game
