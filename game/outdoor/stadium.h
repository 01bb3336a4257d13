#pragma once
// The stadium's errands: the hurdle race on the track (under the race's destination) and the ball
// area on the pitch (under the ball game's destination).
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void build_race(engine::World& world, engine::GameObject* race_destination);
void build_ball_area(engine::World& world, engine::GameObject* ball_destination);

}  // namespace game
