#pragma once
// The school's grounds as built from the map (game/core/school_map.h).
#include "engine/core/world.h"
#include "game/core/school_map.h"

namespace game::school_layout {

// Builds the grounds, buildings, furniture and props (everything static).
void build_school_grounds(engine::World& world);

}  // namespace game::school_layout
