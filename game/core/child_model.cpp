#include "game/core/child_model.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/graphics/blob_shadow.h"
#include "game/core/scene_kit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;


// A standing child's shadow: a little wider than the shoulders and arms.
constexpr float kShadowRadius = 0.45f;
constexpr float kShadowOpacity = 0.4f;
constexpr float kArmLength = 0.6f;  // shoulder to wrist; the hand hangs just below
constexpr float kShoeHeight = 0.12f;
const glm::vec3 kShoeSize{0.2f, kShoeHeight, 0.3f};

// Shoes a darker shade of the hat, so each child's pair goes with the rest of its clothes; white
// where that shade would melt into the trousers.
glm::vec4 shoe_colour(const CharacterLook& look) {
    const glm::vec3 shade = glm::mix(glm::vec3(look.hat_colour), glm::vec3(colour::dark), 0.35f);
    if (glm::distance(shade, glm::vec3(look.trousers)) < 0.35f) return colour::white;
    return glm::vec4(shade, 1.0f);
}

GameObject* limb(World& world, GameObject* model, const std::string& name, glm::vec3 pivot) {
    GameObject* o = world.create(name, model);
    o->transform().set_local_position(pivot);
    return o;
}

const std::array<CharacterLook, 5> looks{{
    {"Leo", colour::red, colour::blue, skin::light, hair::brown, colour::blue, Hat::Cap},
    {"Mia", colour::pink, colour::purple, skin::tan, hair::black, colour::yellow, Hat::Bow},
    {"Sam", colour::green, colour::dark, skin::brown, hair::black, colour::yellow, Hat::Crown},
    {"Zoe", colour::yellow, colour::green, skin::light, hair::blond, colour::red, Hat::Beanie},
    {"Kai", colour::blue, colour::school_orange, skin::tan, hair::brown, colour::pink, Hat::Flower},
}};

void hat(World& world, GameObject* head, const CharacterLook& look) {
    const glm::vec4 c = look.hat_colour;
    switch (look.hat) {
        case Hat::Cap:
            kit::shape(world, "Cap", head, MeshShape::Sphere, {0.0f, 0.16f, 0.0f}, {0.56f, 0.3f, 0.56f}, c);
            kit::box(world, "Peak", head, {0.0f, 0.14f, 0.3f}, {0.4f, 0.04f, 0.3f}, c);
            break;
        case Hat::Bow:
            kit::shape(world, "BowLeft", head, MeshShape::Sphere, {-0.14f, 0.3f, -0.05f}, {0.22f, 0.16f, 0.1f}, c);
            kit::shape(world, "BowRight", head, MeshShape::Sphere, {0.14f, 0.3f, -0.05f}, {0.22f, 0.16f, 0.1f}, c);
            // Bunches either side, so the hair has its own outline from behind.
            for (float x : {-0.26f, 0.26f})
                kit::shape(world, "Bunch", head, MeshShape::Sphere, {x, -0.02f, -0.1f}, {0.14f, 0.2f, 0.14f}, look.hair);
            break;
        case Hat::Crown:
            kit::shape(world, "Crown", head, MeshShape::Cylinder, {0.0f, 0.32f, 0.0f}, {0.42f, 0.2f, 0.42f}, c);
            for (int i = 0; i < 4; ++i) {
                const float a = glm::radians(45.0f + i * 90.0f);
                kit::shape(world, "Point", head, MeshShape::Cone, {0.17f * std::sin(a), 0.48f, 0.17f * std::cos(a)},
                           glm::vec3(0.1f), c);
            }
            break;
        case Hat::Beanie:
            kit::shape(world, "Beanie", head, MeshShape::Sphere, {0.0f, 0.14f, 0.0f}, {0.58f, 0.4f, 0.58f}, c);
            kit::shape(world, "Pompom", head, MeshShape::Sphere, {0.0f, 0.38f, 0.0f}, glm::vec3(0.14f), colour::white);
            break;
        case Hat::Flower:
            // Above the ear and a little back, so it shows from behind as well as in front.
            kit::shape(world, "Flower", head, MeshShape::Sphere, {0.18f, 0.24f, -0.06f}, glm::vec3(0.2f), c);
            kit::shape(world, "Middle", head, MeshShape::Sphere, {0.21f, 0.25f, 0.0f}, glm::vec3(0.08f), colour::yellow);
            kit::shape(world, "Middle", head, MeshShape::Sphere, {0.2f, 0.25f, -0.13f}, glm::vec3(0.08f), colour::yellow);
            break;
    }
}

}  // namespace

std::span<const CharacterLook> character_looks() { return looks; }

GameObject* build_character_model(World& world, GameObject* parent, const CharacterLook& look, bool seated) {
    GameObject* m = world.create("Model", parent);
    const float hip = seated ? 0.5f : 0.75f;  // a seated child's hips rest on the chair
    kit::shape(world, "Body", m, MeshShape::Capsule, {0.0f, hip + 0.3f, 0.0f}, {0.5f, 0.8f, 0.4f}, look.shirt);
    GameObject* head = world.create("Head", m);
    head->transform().set_local_position({0.0f, hip + 0.95f, 0.0f});
    kit::shape(world, "Face", head, MeshShape::Sphere, {}, glm::vec3(0.5f), look.skin);
    kit::shape(world, "Hair", head, MeshShape::Sphere, {0.0f, 0.06f, -0.04f}, {0.52f, 0.46f, 0.5f}, look.hair);
    for (float x : {-0.09f, 0.09f})
        kit::shape(world, "Eye", head, MeshShape::Sphere, {x, 0.03f, 0.23f}, glm::vec3(0.07f), colour::dark);
    kit::shape(world, "Smile", head, MeshShape::Box, {0.0f, -0.1f, 0.24f}, {0.14f, 0.03f, 0.02f}, colour::red);
    hat(world, head, look);
    if (!seated) {
        // On the model, so a leap or hop in its clips lifts it off the ground its parent stands on.
        auto* shadow = m->add_component<engine::BlobShadow>(kShadowRadius, kShadowOpacity);
        shadow->ground = parent ? parent->transform().position().y : 0.0f;
    }
    // Each limb hangs from a pivot at its shoulder or hip ("ArmLeft", "LegRight", …), so a gait or a
    // clip swings it by turning the pivot alone. Left is -x.
    const glm::vec4 shoes = shoe_colour(look);
    for (float x : {-0.13f, 0.13f}) {
        const char* side = x < 0.0f ? "Left" : "Right";
        GameObject* leg = limb(world, m, std::string("Leg") + side, {x, hip, 0.0f});
        if (seated) {
            kit::shape(world, "Thigh", leg, MeshShape::Capsule, {0.0f, 0.0f, 0.22f}, {0.18f, 0.18f, 0.5f}, look.trousers);
            kit::shape(world, "Shin", leg, MeshShape::Capsule, {0.0f, -hip * 0.5f, 0.45f}, {0.16f, hip, 0.16f},
                       look.trousers);
            kit::shape(world, "Shoe", leg, MeshShape::Sphere, {0.0f, kShoeHeight * 0.5f - hip, 0.5f}, kShoeSize, shoes);
        } else {
            kit::shape(world, "Leg", leg, MeshShape::Capsule, {0.0f, -hip * 0.5f, 0.0f}, {0.18f, hip, 0.18f},
                       look.trousers);
            kit::shape(world, "Shoe", leg, MeshShape::Sphere, {0.0f, kShoeHeight * 0.5f - hip, 0.05f}, kShoeSize, shoes);
        }
        GameObject* arm = limb(world, m, std::string("Arm") + side, {x * 2.4f, hip + kArmLength, seated ? 0.12f : 0.0f});
        kit::shape(world, "Arm", arm, MeshShape::Capsule, {0.0f, -kArmLength * 0.5f, 0.0f}, {0.13f, kArmLength, 0.13f},
                   look.shirt);
        kit::shape(world, "Hand", arm, MeshShape::Sphere, {0.0f, -kArmLength - 0.02f, 0.0f}, glm::vec3(0.15f), look.skin);
    }
    return m;
}

}  // namespace game
