#pragma once
// Freeze tag on the green area: the three playmates, their marks, the run-to spots and the markers
// over them, wired to the green area's destination.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game::school_scene {

void build_freeze_tag(engine::World& world, engine::GameObject* green_destination);

}  // namespace game::school_scene
