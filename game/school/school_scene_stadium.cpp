/*
 * Dresses the football pitch for the ball errand. build_ball_area() hangs two objects under the
 * destination it is given: one with the trigger and the FOOTBALL component, one with the scenery.
 * Two helpers give the fans their hop and string the flags over the goals. Positions are local to
 * the destination, with z running from goal to goal.
 */
#include "game/school/school_scene_stadium.h"

#include <array>
#include <string>

#include "engine/anim/animation.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "game/outdoor/football.h"
#include "game/school/school_scene_characters.h"
#include "game/school/school_scene_kit.h"
#include "game/school/school_scene_layout.h"

namespace game::school_scene {
namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;
namespace colour = scene_kit::colour;
namespace layout = school_layout;

const glm::vec4 fair_skin{1.0f, 0.88f, 0.76f, 1.0f};
const glm::vec4 olive_skin{0.80f, 0.62f, 0.45f, 1.0f};
const glm::vec4 deep_skin{0.48f, 0.33f, 0.24f, 1.0f};
const glm::vec4 red_hair{0.80f, 0.35f, 0.15f, 1.0f};
const glm::vec4 dark_hair{0.18f, 0.12f, 0.10f, 1.0f};
const glm::vec4 fair_hair{0.95f, 0.85f, 0.55f, 1.0f};

// The classmates cheering from the stand, looks of their own.
const std::array<CharacterLook, 4> fans{{
    {"Ada", colour::orange, colour::blue, fair_skin, red_hair, colour::green, Hat::Cap},
    {"Ben", colour::purple, colour::dark, deep_skin, dark_hair, colour::orange, Hat::Beanie},
    {"Ivy", colour::white, colour::pink, olive_skin, dark_hair, colour::purple, Hat::Bow},
    {"Tom", colour::yellow, colour::red, fair_skin, fair_hair, colour::blue, Hat::Crown},
}};

// A looping hop with the arms up, each fan a little out of step with the others.
void cheer(GameObject* fan, float phase) {
    auto* animation = fan->add_component<engine::Animation>();
    engine::AnimationClip hop("Cheer", 0.9f, engine::WrapMode::Loop);
    // The top of the hop comes at 0.3 s for phase 0 and at 0.6 s for phase 1. Keep phase below 2,
    // where it would meet the closing key at 0.9 s.
    const float up = 0.3f + 0.3f * phase;
    // Moves the child "Model", not the fan, whose own place on the stand these near-zero values
    // would overwrite. Equal first and last keys let the loop close without a jump.
    hop.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {up, {0.0f, 0.35f, 0.0f}}, {0.9f, {0.0f, 0.0f, 0.0f}}});
    animation->add_clip(std::move(hop));
    animation->set_default_clip("Cheer");
}

// Little triangular flags on a line between two points.
void bunting(World& world, GameObject* parent, glm::vec3 from, glm::vec3 to, int flags) {
    const glm::vec4 c[4] = {colour::red, colour::yellow, colour::blue, colour::green};
    for (int i = 0; i < flags; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(flags);
        GameObject* flag = kit::shape(world, "Flag", parent, MeshShape::Cone, from + (to - from) * t,
                                      {0.35f, 0.45f, 0.05f}, c[i % 4]);
        flag->transform().set_local_euler_angles({180.0f, 0.0f, 0.0f});
    }
}

}  // namespace

void build_race(World&, GameObject*) {}

void build_ball_area(World& world, GameObject* ball_destination) {
    // The trigger of the game itself covers the whole pitch; the destination's own box stays off.
    GameObject* area = world.create("BallArea", ball_destination);
    auto* trigger = area->add_component<engine::BoxCollider>();
    trigger->is_trigger = true;
    // The y of pitch_size is the depth along z. The box is 3 high and its centre is raised by 1.5,
    // so it starts at the ground.
    trigger->size = {layout::pitch_size.x, 3.0f, layout::pitch_size.y};
    trigger->center = {0.0f, 1.5f, 0.0f};
    area->add_component<FOOTBALL>();

    // Shown with the errand: corner flags, bunting over the goals, classmates cheering on the stand.
    GameObject* show = world.create("BallShow", ball_destination);
    const glm::vec2 half = layout::pitch_size * 0.5f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            GameObject* corner = world.create("CornerFlag", show);
            corner->transform().set_local_position({sx * (half.x - 0.2f), 0.0f, sz * (half.y - 0.2f)});
            kit::box(world, "Pole", corner, {0.0f, 0.6f, 0.0f}, {0.06f, 1.2f, 0.06f}, colour::white);
            kit::box(world, "Cloth", corner, {0.0f, 1.05f, 0.18f}, {0.03f, 0.28f, 0.34f},
                     sz < 0.0f ? colour::yellow : colour::red);
        }
    for (float end : {-1.0f, 1.0f}) {
        // The flags hang 0.3 inside the pitch's edge; the net adds 0.6 outwards and so stands 0.3
        // beyond it.
        const float z = end * (half.y - 0.3f);
        bunting(world, show, {-1.7f, 2.3f, z}, {1.7f, 2.3f, z}, 7);
        // The net behind each goal, faint so the ball still shows through it.
        GameObject* net = kit::box(world, "Net", show, {0.0f, 1.0f, z + end * 0.6f}, {3.2f, 2.0f, 0.04f},
                                   glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
        net->get_component<engine::MeshRenderer>()->unlit = true;
    }
    const float stand_top = 2.0f;
    // Turns an x in the frame of layout::pitch into one local to the destination, which holds
    // while that stands at pitch.x.
    const float stand_x = 58.4f - layout::pitch.x;
    for (std::size_t i = 0; i < fans.size(); ++i) {
        GameObject* fan = world.create(std::string("Fan ") + fans[i].name, show);
        fan->transform().set_local_position({stand_x, stand_top, -6.0f + 4.0f * static_cast<float>(i)});
        fan->transform().set_local_euler_angles({0.0f, -90.0f, 0.0f});
        build_character_model(world, fan, fans[i], false);
        // Phases run 0, 1, 0, 1 along the row, so neighbours peak 0.3 s apart.
        cheer(fan, static_cast<float>(i % 2));
    }
    kit::sign(world, "Ball Game!", show, {stand_x - 0.9f, 3.4f, 10.5f}, 90.0f, 0.7f, colour::green);
}

}  // namespace game::school_scene
