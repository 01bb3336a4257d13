#pragma once
// The objects that live for the whole run, created by the start-up scene (and by the school scene
// when it is started on its own). Each keeps a single copy: creating them again is harmless.
#include "engine/core/world.h"

namespace game {

void create_long_lived_objects(engine::World& world);

}  // namespace game
