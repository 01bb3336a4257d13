/*
 * Holds the table of playable characters and turns one entry into a model made of simple coloured
 * shapes. A caller takes an entry from character_looks and passes it to build_character_model,
 * which hangs each shape under one root, so moving or turning the root carries the whole figure.
 */
#include "game/core/character_looks.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {
namespace {

constexpr glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Position in the table is the saved selection, so reordering or removing entries gives existing
// players another character; add new ones at the end and raise the array size. The colours run
// shirt, skin, hair, hat.
constexpr std::array<CharacterLook, 4> looks = {{
    {"Mia", rgb(0.95f, 0.30f, 0.45f), rgb(1.0f, 0.84f, 0.70f), rgb(0.45f, 0.25f, 0.12f), rgb(1.0f, 0.85f, 0.2f), HatShape::Bow},
    {"Leo", rgb(0.20f, 0.55f, 0.95f), rgb(0.93f, 0.74f, 0.58f), rgb(0.15f, 0.12f, 0.10f), rgb(0.95f, 0.25f, 0.2f), HatShape::Cap},
    {"Zoe", rgb(0.55f, 0.35f, 0.85f), rgb(0.62f, 0.42f, 0.30f), rgb(0.10f, 0.08f, 0.08f), rgb(0.3f, 0.85f, 0.45f), HatShape::Cone},
    {"Sam", rgb(1.00f, 0.62f, 0.15f), rgb(0.98f, 0.80f, 0.66f), rgb(0.90f, 0.70f, 0.30f), rgb(0.2f, 0.6f, 0.95f), HatShape::Cap},
}};

engine::MeshRenderer* part(engine::World& world, const char* name, engine::GameObject* parent, engine::MeshShape shape,
                           glm::vec4 color, glm::vec3 position, glm::vec3 scale) {
    // Position and scale are local to the parent, so the numbers in build_character_model are
    // measured from the figure's feet.
    engine::GameObject* o = world.create(name, parent);
    o->transform().set_local_position(position);
    o->transform().set_local_scale(scale);
    return o->add_component<engine::MeshRenderer>(shape, color);
}

}  // namespace

// The table lives as long as the program, so callers may keep the span or references into it.
std::span<const CharacterLook> character_looks() { return looks; }

engine::GameObject* build_character_model(engine::World& world, const CharacterLook& look, engine::GameObject* parent) {
    using engine::MeshShape;
    // The root gets no mesh and no scale of its own here, which leaves the parts' proportions
    // unchanged.
    engine::GameObject* root = world.create(std::string(look.name), parent);
    // Centred at half its height: 0.6 minus 1.2 / 2 puts the feet at 0, and the top at 1.2 runs
    // slightly into the head, whose lower edge is 1.42 - 0.25 = 1.17.
    part(world, "Body", root, MeshShape::Capsule, look.body, {0.0f, 0.6f, 0.0f}, {0.6f, 1.2f, 0.5f});
    part(world, "Head", root, MeshShape::Sphere, look.skin, {0.0f, 1.42f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // Set back by 0.05, so its front ends at z = 0.2 while the head reaches 0.25; the face stays
    // clear.
    part(world, "Hair", root, MeshShape::Sphere, look.hair, {0.0f, 1.52f, -0.05f}, {0.52f, 0.36f, 0.5f});
    // At z = 0.23 the eyes sit about on the head's surface; much less would bury them.
    part(world, "EyeL", root, MeshShape::Sphere, rgb(0.1f, 0.1f, 0.15f), {-0.1f, 1.45f, 0.23f}, glm::vec3(0.07f));
    part(world, "EyeR", root, MeshShape::Sphere, rgb(0.1f, 0.1f, 0.15f), {0.1f, 1.45f, 0.23f}, glm::vec3(0.07f));
    // A new HatShape needs a case here, or the figure is built bareheaded. The first piece is
    // named "Hat" in each shape; a second piece has its own name.
    switch (look.hat_shape) {
        case HatShape::None: break;
        case HatShape::Cap:
            part(world, "Hat", root, MeshShape::Cylinder, look.hat, {0.0f, 1.66f, 0.0f}, {0.5f, 0.12f, 0.5f});
            // Pushed towards +z, the side the eyes are on, so the peak points the way the figure
            // faces.
            part(world, "Peak", root, MeshShape::Box, look.hat, {0.0f, 1.62f, 0.3f}, {0.4f, 0.04f, 0.25f});
            break;
        case HatShape::Cone:
            part(world, "Hat", root, MeshShape::Cone, look.hat, {0.0f, 1.82f, 0.0f}, {0.4f, 0.45f, 0.4f});
            break;
        case HatShape::Bow:
            part(world, "Hat", root, MeshShape::Sphere, look.hat, {-0.14f, 1.7f, 0.0f}, {0.2f, 0.14f, 0.1f});
            part(world, "Hat2", root, MeshShape::Sphere, look.hat, {0.14f, 1.7f, 0.0f}, {0.2f, 0.14f, 0.1f});
            break;
    }
    return root;
}

}  // namespace game
