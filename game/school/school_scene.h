#pragma once
// The school scene (build index 2): the grounds, the destinations, cameras, children, HUD and
// classroom, and the controller "MainGameMaganer" wired to all of them. The catalogue gives the
// controller every lesson and errand of the day and the places the outdoor errands are played in.
#include "engine/core/world.h"
#include "game/activity/catalogue.h"

namespace game::school_scene {

void build_school_scene(engine::World& world, const Catalogue& catalogue);

}  // namespace game::school_scene
