#pragma once
// The destinations of the errands, POS_towdMove[task id]: inactive objects with a disabled trigger
// box, a POS_collider and the tag its reaction goes by. Classes, canteen and library: child 0 the
// marker, child 1 the seat (where the seated character goes), the canteen's child 2 the meal on the
// table. Auditorium: child 0 the marker, child 1 the show on the stage. The auditorium and the
// front door each have a clock (clip "Clock_20Animation", 20 s) for their 20-second stays.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "game/activity/catalogue.h"

namespace game::school_scene {

inline constexpr int kDestinationCount = 11;

// The freeze tag, race and ball game destinations get their places from `catalogue`.
std::vector<engine::Ref<engine::GameObject>> build_destinations(engine::World& world, const Catalogue& catalogue);

}  // namespace game::school_scene
