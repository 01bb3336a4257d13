#include "game/core/long_lived_objects.h"
#include "game/core/scene_list.h"

namespace game {

void build_school_scene(engine::World& world) { create_long_lived_objects(world); }

}  // namespace game
