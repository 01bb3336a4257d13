#pragma once
// The guidance arrow's object on a character: the solid arrow model, its Arrow and NavMeshAgent, and
// its screen mark. It starts at `anchor`'s place and stays with it.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

engine::GameObject* build_guidance_arrow(engine::World& world, engine::GameObject* character, engine::GameObject* anchor);

}  // namespace game
