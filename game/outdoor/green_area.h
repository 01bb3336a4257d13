#pragma once
// Freeze tag on the green area, the errand's place: the sandpit, the three playmates, their marks,
// the run-to spots and the markers over them, wired to the FreezeTagGround of the green area's
// destination (the school's POS_collider).
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void build_freeze_tag(engine::World& world, engine::GameObject* green_destination);

}  // namespace game
