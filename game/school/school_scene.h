#pragma once
// The school scene (build index 2): the grounds, the destinations, cameras, children, HUD and
// classroom, and the controller "MainGameMaganer" wired to all of them. The catalogue gives the
// controller every lesson and errand of the day and the places the outdoor errands are played in.
//
// Its parts, built in code: the grounds from the map (school_scene_layout), the props
// (school_scene_props), the destinations with their POS_collider (school_scene_destinations), the
// cameras and their clips (school_scene_cameras), the walking and seated children
// (school_scene_characters), the HUD (school_scene_hud), the classroom's screen side
// (school_scene_classroom) and the opening's arrivals (school_scene_opening; the bus's wheels turn
// by RollingWheel).
#include "engine/core/world.h"
#include "game/activity/catalogue.h"

namespace game::school_scene {

void build_school_scene(engine::World& world, const Catalogue& catalogue);

}  // namespace game::school_scene
