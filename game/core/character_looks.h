#pragma once
// The playable characters' looks, in selection order: the index is "SelectedPlayer". The menu's
// carousel and the school scene build their models from this one table so a child finds the same
// friend in both.
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/world.h"

namespace game {

enum class HatShape { None, Cap, Cone, Bow };

struct CharacterLook {
    std::string_view name;
    glm::vec4 body;   // shirt
    glm::vec4 skin;
    glm::vec4 hair;
    glm::vec4 hat;
    HatShape hat_shape = HatShape::None;
};

std::span<const CharacterLook> character_looks();

// A standing model about 1.7 units tall with its feet at the object's origin, facing +z:
// a capsule body, a sphere head, hair and the hat. Only looks: no colliders.
engine::GameObject* build_character_model(engine::World& world, const CharacterLook& look, engine::GameObject* parent);

}  // namespace game
