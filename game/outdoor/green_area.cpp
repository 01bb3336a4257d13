#include "game/outdoor/green_area.h"

#include <array>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/near_view.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/ui/accessible.h"
#include "game/core/child_model.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"
#include "game/outdoor/freeze_tag_ground.h"
#include "game/outdoor/running_char.h"
#include "game/props/collider_script.h"

namespace game {
namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;

// Slower than the child's walk (3.5 m/s), so a child who keeps after one catches it.
constexpr float kPlaymateSpeed = 2.6f;
// Arrival compares whole metres (the rest of the path and this, each rounded): an agent stops
// about this far short, which rounds to the same whole number.
constexpr float kPlaymateStop = 1.0f;

// The sandpit at the north end of the green that CHAR[2] walks round while no game is on: its
// walker turns left at every rim it meets, so it keeps to the inside.
const glm::vec3 kSandpit{-47.0f, 0.0f, 24.0f};
const glm::vec2 kSandpitSize{8.0f, 5.0f};


struct Playmate {
    const char* name;       // the object's name and characterName
    CharacterLook look;
    glm::vec3 before;       // where it stands before the game
    float yaw;
    glm::vec3 mark;         // where it waits for the child once the errand starts
    glm::vec4 marker;
};

const std::array<Playmate, 3> playmates{{
    {"jasper6", {"Jasper", colour::school_orange, colour::blue, skin::light, hair::red, colour::green, Hat::Cap},
     {-40.5f, 0.0f, 12.5f}, -135.0f, {-54.0f, 0.0f, 10.0f}, colour::school_orange},
    {"pearl3", {"Pearl", colour::purple, colour::pink, skin::olive, hair::dark, colour::white, Hat::Bow},
     {-42.0f, 0.0f, 11.0f}, 45.0f, {-46.0f, 0.0f, 13.0f}, colour::purple},
    {"jasper8", {"Jasper", colour::white, colour::green, skin::light, hair::dark, colour::red, Hat::Beanie},
     {-49.5f, 0.0f, 23.0f}, 0.0f, {-53.0f, 0.0f, -11.0f}, colour::red},
}};

// Spread over the green, away from the sandpit, the bench and the trees; taken in turn 1, 2, ... 6, 0.
const std::array<glm::vec3, 7> run_to{{
    {-39.5f, 0.0f, 16.0f},
    {-54.0f, 0.0f, -22.0f},
    {-40.0f, 0.0f, -10.0f},
    {-54.0f, 0.0f, 6.0f},
    {-39.5f, 0.0f, 3.0f},
    {-55.0f, 0.0f, 17.0f},
    {-47.0f, 0.0f, -18.0f},
}};

void sandpit(World& world) {
    GameObject* pit = world.create("Sandpit");
    kit::box(world, "Sand", pit, kSandpit + glm::vec3(0.0f, 0.03f, 0.0f), {kSandpitSize.x, 0.05f, kSandpitSize.y},
             glm::vec4(0.96f, 0.86f, 0.58f, 1.0f));
    const glm::vec4 rim{0.85f, 0.55f, 0.30f, 1.0f};
    const float h = 0.35f, t = 0.25f;
    const float hx = kSandpitSize.x * 0.5f, hz = kSandpitSize.y * 0.5f;
    kit::solid(world, "Rim", pit, kSandpit + glm::vec3(0.0f, h * 0.5f, hz), {kSandpitSize.x + t, h, t}, rim);
    kit::solid(world, "Rim", pit, kSandpit + glm::vec3(0.0f, h * 0.5f, -hz), {kSandpitSize.x + t, h, t}, rim);
    kit::solid(world, "Rim", pit, kSandpit + glm::vec3(hx, h * 0.5f, 0.0f), {t, h, kSandpitSize.y + t}, rim);
    kit::solid(world, "Rim", pit, kSandpit + glm::vec3(-hx, h * 0.5f, 0.0f), {t, h, kSandpitSize.y + t}, rim);
    kit::shape(world, "Bucket", pit, MeshShape::Cylinder, kSandpit + glm::vec3(2.6f, 0.2f, -1.2f), {0.4f, 0.35f, 0.4f},
               colour::blue);
    kit::shape(world, "Castle", pit, MeshShape::Cone, kSandpit + glm::vec3(2.4f, 0.25f, 1.1f), {0.7f, 0.45f, 0.7f},
               glm::vec4(0.90f, 0.76f, 0.45f, 1.0f));
}

// A bright cone pointing down at the playmate, spun by its runningCHAR while the game is on.
GameObject* marker(World& world, GameObject* playmate, glm::vec4 c) {
    GameObject* m = world.create("Marker", playmate);
    m->transform().set_local_position({0.0f, 2.75f, 0.0f});
    GameObject* cone = kit::shape(world, "Cone", m, MeshShape::Cone, {}, {0.55f, 0.6f, 0.55f}, c);
    cone->transform().set_local_euler_angles({180.0f, 0.0f, 0.0f});
    cone->get_component<engine::MeshRenderer>()->unlit = true;
    GameObject* fin = kit::box(world, "Fin", m, {0.0f, 0.05f, 0.0f}, {0.7f, 0.12f, 0.05f}, colour::white);
    fin->get_component<engine::MeshRenderer>()->unlit = true;
    m->set_active(false);
    return m;
}

// The frozen look's block of ice and its sparkles, shown only while frozen.
GameObject* ice(World& world, GameObject* playmate) {
    GameObject* i = world.create("Ice", playmate);
    GameObject* block = kit::shape(world, "Block", i, MeshShape::Box, {0.0f, 1.1f, 0.0f}, {1.05f, 2.3f, 0.95f},
                                   glm::vec4(0.70f, 0.92f, 1.0f, 0.38f));
    block->get_component<engine::MeshRenderer>()->cast_shadow = false;
    GameObject* sparkle = world.create("Sparkle", i);
    sparkle->transform().set_local_position({0.0f, 1.2f, 0.0f});
    auto* p = sparkle->add_component<engine::ParticleSystem>();
    p->burst_count = 12;
    p->rate = 14.0f;
    p->looping = true;
    p->lifetime_min = 0.6f;
    p->lifetime_max = 1.2f;
    p->speed_min = 0.4f;
    p->speed_max = 1.2f;
    p->size_min = 0.05f;
    p->size_max = 0.11f;
    p->gravity = {0.0f, 0.3f, 0.0f};
    p->spread_degrees = 90.0f;
    p->colours = {colour::white, glm::vec4(0.65f, 0.9f, 1.0f, 1.0f), glm::vec4(0.85f, 0.97f, 1.0f, 1.0f)};
    p->play_on_enable = true;
    i->set_active(false);
    return i;
}

void add_clips(GameObject* playmate) {
    auto* animation = playmate->add_component<engine::Animation>();
    animation->play_automatically = false;
    engine::AnimationClip running(runningCHAR::kRunning, 0.36f, engine::WrapMode::Loop);
    running.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.18f, {0.0f, 0.14f, 0.0f}}, {0.36f, {0.0f, 0.0f, 0.0f}}});
    running.euler_rotation("Model", {{0.0f, {10.0f, 0.0f, -4.0f}}, {0.18f, {10.0f, 0.0f, 4.0f}}, {0.36f, {10.0f, 0.0f, -4.0f}}});
    animation->add_clip(std::move(running));
    engine::AnimationClip idle(runningCHAR::kIdle, 2.0f, engine::WrapMode::Loop);
    idle.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {2.0f, {0.0f, 0.0f, 0.0f}}});
    idle.euler_rotation("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {2.0f, {0.0f, 0.0f, 0.0f}}});
    idle.scale("Model", {{0.0f, {1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.03f, 1.0f}}, {2.0f, {1.0f, 1.0f, 1.0f}}});
    animation->add_clip(std::move(idle));
}

GameObject* playmate(World& world, const Playmate& p, GameObject* spots) {
    GameObject* c = world.create(p.name);
    c->set_active(false);
    c->transform().set_position(p.before);
    c->transform().set_euler_angles({0.0f, p.yaw, 0.0f});
    build_character_model(world, c, p.look, false);
    c->add_component<engine::HideNearCamera>();
    add_clips(c);
    auto* agent = c->add_component<engine::NavMeshAgent>();
    agent->speed = kPlaymateSpeed;
    agent->acceleration = 6.0f;
    agent->angular_speed = 540.0f;
    agent->stopping_distance = kPlaymateStop;
    auto* running = c->add_component<runningCHAR>();
    running->runningpos = spots;
    running->characterName = p.name;
    running->ARROW = marker(world, c, p.marker);
    running->ice = ice(world, c);
    running->AAA = c;
    running->set_enabled(false);
    engine::Accessible* seen = ui_kit::mark(*c, engine::ScreenRole::Character, "playmate");
    seen->local_center = {0.0f, 1.05f, 0.0f};
    seen->local_size = {0.9f, 2.1f, 0.7f};
    return c;
}

}  // namespace

void build_freeze_tag(World& world, GameObject* green) {
    auto* trigger = green->get_component<FreezeTagGround>();
    sandpit(world);

    GameObject* spots = world.create("RunToSpots", green);
    for (std::size_t i = 0; i < run_to.size(); ++i) {
        GameObject* s = world.create("Spot " + std::to_string(i), spots);
        s->transform().set_position(run_to[i]);
    }
    GameObject* marks = world.create("Marks", green);
    for (std::size_t k = 0; k < playmates.size(); ++k) {
        GameObject* mark = world.create(std::string("Mark ") + playmates[k].name, marks);
        mark->transform().set_position(playmates[k].mark);
        GameObject* c = playmate(world, playmates[k], spots);
        if (trigger) {
            trigger->CHAR_POS[k] = mark;
            trigger->CHAR[k] = c;
            trigger->ARROW[k] = c->get_component<runningCHAR>()->ARROW;
        }
    }

    // CHAR[2] walks round the sandpit while no game is on; its body floats a little, so the lawn
    // under it is not a collision that would turn it.
    GameObject* wanderer = trigger ? trigger->CHAR[2].get() : nullptr;
    if (wanderer) {
        wanderer->set_tag("MYplayer2");
        auto* body = wanderer->add_component<engine::CapsuleCollider>();
        body->radius = 0.35f;
        body->height = 1.6f;
        body->center = {0.0f, 0.85f, 0.0f};
        wanderer->add_component<ColliderScript>();
    }
    for (const auto& c : trigger ? trigger->CHAR : std::array<engine::Ref<GameObject>, 3>{})
        if (c) c->set_active(true);
}

}  // namespace game
