#include "game/outdoor/stadium.h"

#include <array>
#include <string>

#include "engine/anim/animation.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/near_view.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "game/core/child_model.h"
#include "game/core/scene_kit.h"
#include "game/core/school_map.h"
#include "game/core/ui_kit.h"
#include "game/outdoor/football.h"
#include "game/outdoor/football_pos.h"
#include "game/outdoor/hurdles_run.h"
#include "game/outdoor/words_clear_of_hud.h"
#include "game/props/collider_script.h"

namespace game {
namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;
namespace layout = school_layout;


// The classmates cheering from the stand, looks of their own.
const std::array<CharacterLook, 4> fans{{
    {"Ada", colour::school_orange, colour::blue, skin::light, hair::red, colour::green, Hat::Cap},
    {"Ben", colour::purple, colour::dark, skin::deep, hair::dark, colour::school_orange, Hat::Beanie},
    {"Ivy", colour::white, colour::pink, skin::olive, hair::dark, colour::purple, Hat::Bow},
    {"Tom", colour::yellow, colour::red, skin::light, hair::blond, colour::blue, Hat::Crown},
}};

// A looping hop with the arms up, each fan a little out of step with the others.
void cheer(GameObject* fan, float phase) {
    auto* animation = fan->add_component<engine::Animation>();
    engine::AnimationClip hop("Cheer", 0.9f, engine::WrapMode::Loop);
    const float up = 0.3f + 0.3f * phase;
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


// --- the race --------------------------------------------------------------------------------------

// The track is cut in five lanes of 1.6 m (school_layout draws their lines): the child's in the
// middle, where the race's destination stands, and a computer runner in each of the others.
constexpr float kTrackWidth = 8.0f;
constexpr float kLaneWidth = 1.6f;
constexpr std::array<float, 4> kRunnerLanes{-2.0f * kLaneWidth, -kLaneWidth, kLaneWidth, 2.0f * kLaneWidth};
// Along the track, as offsets in z from the destination (the start): the checkpoints (the first
// over the start, the last on the finish line), the hurdles, two between each pair of checkpoints,
// and where the lanes end.
constexpr std::array<float, 4> kCheckpoints{0.5f, 22.0f, 43.0f, 64.0f};
constexpr std::array<float, 6> kHurdles{10.0f, 17.0f, 31.0f, 37.0f, 51.0f, 57.0f};
constexpr float kLaneStart = 0.5f;
constexpr float kLaneEnd = 65.5f;
// Seconds each runner takes down its lane: none of them as quick as a sprinting child.
constexpr std::array<float, 4> kRunnerSeconds{16.0f, 17.5f, 15.0f, 18.5f};

// Where the race clock rides in the follow camera's frame, and its size.
constexpr glm::vec3 kRaceClockInView{1.75f, 0.8f, 3.2f};
constexpr float kRaceClockSize = 0.3f;
constexpr int kRacePlaceSortOrder = 20;  // above the school's HUD (10), below every popup

const std::array<CharacterLook, 4> runners{{
    {"Noa", colour::white, colour::red, skin::olive, hair::dark, colour::red, Hat::Cap},
    {"Eli", colour::school_orange, colour::green, skin::deep, hair::dark, colour::white, Hat::Beanie},
    {"Lua", colour::green, colour::purple, skin::light, hair::red, colour::pink, Hat::Flower},
    {"Max", colour::purple, colour::yellow, skin::light, hair::blond, colour::school_orange, Hat::Crown},
}};

// The runner's clips, on the model: a little sway standing, a bobbing lean while running, and a
// leap with the knees up as the mover's trigger meets a hurdle (it lasts about as long as the
// trigger and the hurdle overlap, so "Running" takes over as it lands).
void runner_clips(engine::Animation& a) {
    a.play_automatically = false;
    engine::AnimationClip idle("Idle", 1.6f, engine::WrapMode::Loop);
    idle.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.8f, {0.0f, 0.04f, 0.0f}}, {1.6f, {0.0f, 0.0f, 0.0f}}});
    idle.euler_rotation("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.6f, {0.0f, 0.0f, 0.0f}}});
    engine::AnimationClip running("Running", 0.36f, engine::WrapMode::Loop);
    running.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.09f, {0.0f, 0.12f, 0.0f}}, {0.18f, {0.0f, 0.0f, 0.0f}},
                               {0.27f, {0.0f, 0.12f, 0.0f}}, {0.36f, {0.0f, 0.0f, 0.0f}}});
    running.euler_rotation("Model", {{0.0f, {12.0f, -6.0f, 0.0f}}, {0.18f, {12.0f, 6.0f, 0.0f}},
                                     {0.36f, {12.0f, -6.0f, 0.0f}}});
    engine::AnimationClip jump("Jump", 0.62f);
    jump.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.31f, {0.0f, 1.0f, 0.0f}}, {0.62f, {0.0f, 0.0f, 0.0f}}});
    jump.euler_rotation("Model", {{0.0f, {12.0f, 0.0f, 0.0f}}, {0.31f, {-8.0f, 0.0f, 0.0f}}, {0.62f, {12.0f, 0.0f, 0.0f}}});
    a.add_clip(std::move(idle));
    a.add_clip(std::move(running));
    a.add_clip(std::move(jump));
}

// A hurdle (tag "W"): in the child's lane a low solid one to jump (narrower than the lane, so a
// child who cannot jump goes round it), in the runners' a taller one their movers' triggers meet.
void hurdle(World& world, GameObject* parent, glm::vec3 at, bool childs_lane) {
    GameObject* h = world.create("Hurdle", parent);
    h->set_tag("W");
    h->transform().set_local_position(at);
    const float height = childs_lane ? 0.45f : 0.75f;
    const float width = childs_lane ? 1.0f : 1.3f;
    kit::box(world, "Bar", h, {0.0f, height, 0.0f}, {width, 0.12f, 0.08f}, colour::white);
    kit::box(world, "Stripe", h, {0.0f, height, -0.045f}, {width * 0.3f, 0.12f, 0.01f}, colour::red);
    for (float side : {-0.5f, 0.5f}) {
        kit::box(world, "Leg", h, {side * (width - 0.06f), height * 0.5f, 0.0f}, {0.06f, height, 0.06f}, colour::dark);
        kit::box(world, "Foot", h, {side * (width - 0.06f), 0.02f, 0.1f}, {0.08f, 0.04f, 0.36f}, colour::dark);
    }
    auto* body = h->add_component<engine::BoxCollider>();
    body->is_trigger = !childs_lane;
    body->size = childs_lane ? glm::vec3(width, 0.5f, 0.12f) : glm::vec3(width, 0.9f, 0.4f);
    body->center = {0.0f, body->size.y * 0.5f, 0.0f};
    engine::Accessible* seen = ui_kit::mark(*h, engine::ScreenRole::Marker, "hurdle");
    seen->local_center = {0.0f, height * 0.5f + 0.03f, 0.0f};
    seen->local_size = {width, height + 0.06f, 0.12f};
}

// A gate over the whole track, its number on the banner, seen as the checkpoint of that number.
GameObject* gate(World& world, GameObject* parent, int number) {
    GameObject* g = world.create("Gate " + std::to_string(number), parent);
    const glm::vec4 c[4] = {colour::green, colour::blue, colour::purple, colour::red};
    const float half = kTrackWidth * 0.5f + 0.4f;
    for (float side : {-1.0f, 1.0f})
        kit::box(world, "Post", g, {side * half, 1.7f, 0.0f}, {0.25f, 3.4f, 0.25f}, colour::white);
    kit::box(world, "Banner", g, {0.0f, 3.05f, 0.0f}, {2.0f * half, 0.8f, 0.08f}, c[number - 1]);
    const std::string words = number == 1 ? "Start 1" : number == 4 ? "4 Finish" : std::to_string(number);
    g->add_component<WordsClearOfHud>()->words =
        kit::sign(world, words, g, {0.0f, 3.05f, -0.06f}, 0.0f, 0.55f, c[number - 1]);
    engine::Accessible* seen = ui_kit::mark(*g, engine::ScreenRole::Marker, "checkpoint");
    seen->label = std::to_string(number);
    seen->local_center = {0.0f, 1.7f, 0.0f};
    seen->local_size = {2.0f * half, 3.4f, 0.25f};
    return g;
}

// A clock face turned towards -z, its long hand going once round in the 30-second clip.
GameObject* race_clock(World& world, GameObject* parent, glm::vec3 at, float size) {
    GameObject* c = world.create("RaceClock", parent);
    c->set_active(false);
    c->transform().set_local_position(at);
    c->transform().set_local_scale(glm::vec3(size));
    GameObject* face = kit::shape(world, "Face", c, MeshShape::Cylinder, {}, {1.7f, 0.08f, 1.7f}, colour::white);
    face->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    face->get_component<engine::MeshRenderer>()->unlit = true;
    GameObject* rim =
        kit::shape(world, "Rim", c, MeshShape::Cylinder, {}, {1.95f, 0.06f, 1.95f}, colour::school_orange);
    rim->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    rim->get_component<engine::MeshRenderer>()->unlit = true;
    for (int i = 0; i < 6; ++i) {
        GameObject* tick = world.create("Tick", c);
        tick->transform().set_local_euler_angles({0.0f, 0.0f, i * 60.0f});
        kit::box(world, "Mark", tick, {0.0f, 0.68f, -0.06f}, {0.08f, 0.2f, 0.02f}, colour::dark)
            ->get_component<engine::MeshRenderer>()
            ->unlit = true;
    }
    GameObject* hand = world.create("SecondHand", c);
    kit::box(world, "Hand", hand, {0.0f, 0.3f, -0.07f}, {0.08f, 0.62f, 0.02f}, colour::red)
        ->get_component<engine::MeshRenderer>()
        ->unlit = true;
    auto* animation = c->add_component<engine::Animation>();
    animation->play_automatically = false;
    engine::AnimationClip clip("Clock_30Animation", 30.0f);
    clip.euler_rotation("SecondHand", {{0.0f, {0.0f, 0.0f, 0.0f}}, {30.0f, {0.0f, 0.0f, -360.0f}}});
    animation->add_clip(std::move(clip));
    return c;
}

}  // namespace

void build_race(World& world, GameObject* race_destination) {
    GameObject* root = world.create("Race", race_destination);
    auto* race = root->add_component<hurdlesRUN>();

    // Checkpoints: a box over the track's width, tagged by number; the start's first child is the
    // destination's marker, which goes when the race starts.
    GameObject* checkpoints = world.create("Checkpoints", root);
    for (int i = 0; i < 4; ++i) {
        GameObject* cp = world.create("Checkpoint " + std::to_string(i + 1), checkpoints);
        cp->set_tag("Cls_door_" + std::to_string(i + 1));
        cp->transform().set_local_position({0.0f, 0.0f, kCheckpoints[static_cast<std::size_t>(i)]});
        auto* box = cp->add_component<engine::BoxCollider>();
        box->is_trigger = true;
        box->size = {kTrackWidth + 0.8f, 3.0f, i == 0 ? 3.0f : 2.0f};
        box->center = {0.0f, 1.5f, 0.0f};
        cp->add_component<footballPOS>();
        if (i == 0 && race_destination->child_count() > 0) race_destination->child(0)->set_parent(cp);
        gate(world, cp, i + 1);
    }

    GameObject* hurdles = world.create("Hurdles", root);
    for (float z : kHurdles) {
        hurdle(world, hurdles, {0.0f, 0.0f, z}, true);
        for (float x : kRunnerLanes) hurdle(world, hurdles, {x, 0.0f, z}, false);
    }

    // The runners, each the first child of its lane mover; the mover's default clip carries it from
    // the start to the end of its lane, where the runner stops and sways.
    GameObject* movers = world.create("LaneMovers", root);
    GameObject* ends = world.create("LaneEnds", root);
    for (std::size_t i = 0; i < runners.size(); ++i) {
        const float x = kRunnerLanes[i];
        GameObject* mover = world.create("Lane " + std::to_string(i + 1), movers);
        mover->transform().set_local_position({x, 0.0f, kLaneStart});
        auto* reach = mover->add_component<engine::BoxCollider>();
        reach->is_trigger = true;
        reach->size = {0.6f, 1.2f, 2.0f};
        reach->center = {0.0f, 0.6f, 0.0f};
        mover->add_component<footballPOS>();

        GameObject* runner = world.create(std::string("Runner ") + runners[i].name, mover);
        runner->set_tag("w");
        runner->add_component<ColliderScript>();
        auto* body = runner->add_component<engine::CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.6f;
        body->center = {0.0f, 0.8f, 0.0f};
        build_character_model(world, runner, runners[i], false);
        runner->add_component<engine::HideNearCamera>();
        auto* clips = runner->add_component<engine::Animation>();
        runner_clips(*clips);
        engine::Ref<engine::Animation> runner_clip(clips);

        auto* lane = mover->add_component<engine::Animation>();
        lane->play_automatically = false;
        const float seconds = kRunnerSeconds[i];
        engine::AnimationClip run("RunTheLane", seconds);
        run.position("", {{0.0f, {x, 0.0f, kLaneStart}}, {seconds, {x, 0.0f, kLaneEnd}}});
        run.event(seconds - 0.02f, [runner_clip] {
            if (engine::Animation* a = runner_clip.get()) a->play("Idle");
        });
        lane->add_clip(std::move(run));
        lane->set_default_clip("RunTheLane");

        GameObject* end = world.create("End " + std::to_string(i + 1), ends);
        end->transform().set_local_position({x, 0.0f, kLaneEnd + 2.0f});
        race->CHAR_MY.emplace_back(runner);
    }
    race->POSES = {engine::Ref<GameObject>(movers), engine::Ref<GameObject>(ends)};

    // The clock rides with the follow camera, up on the right of the view under the objective bar and
    // in from Pause, so the child sees it all race long.
    GameObject* camera = nullptr;
    for (const auto& r : world.roots())
        if (r->name() == "FollowCamera") camera = r.get();
    race->CLOCK = race_clock(world, camera, camera ? kRaceClockInView : glm::vec3(0.0f, 5.0f, 20.0f), kRaceClockSize);

    // The child's place at the finish: a big card above the child, over the HUD's canvas;
    // it takes no taps.
    GameObject* place = ui_kit::create_screen_canvas(world, "RacePlace", kRacePlaceSortOrder);
    engine::Image* card = ui_kit::add_image(world, "Card", place, {380.0f, 180.0f}, {0.0f, 170.0f}, colour::white);
    card->sprite = ui_kit::rounded_sprite(220, 110, 30.0f, colour::yellow);
    card->raycast_target = false;
    ui_kit::add_text(world, "Place", &card->game_object(), "", {360.0f, 170.0f}, {0.0f, 0.0f}, 110.0f, colour::ink);
    place->set_active(false);
    race->placeSign = place;
}

void build_ball_area(World& world, GameObject* ball_destination) {
    // The trigger of the game itself covers the whole pitch; the destination's own box stays off.
    GameObject* area = world.create("BallArea", ball_destination);
    auto* trigger = area->add_component<engine::BoxCollider>();
    trigger->is_trigger = true;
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
        const float z = end * (half.y - 0.3f);
        bunting(world, show, {-1.7f, 2.3f, z}, {1.7f, 2.3f, z}, 7);
        // The net behind each goal, faint so the ball still shows through it.
        GameObject* net = kit::box(world, "Net", show, {0.0f, 1.0f, z + end * 0.6f}, {3.2f, 2.0f, 0.04f},
                                   glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
        net->get_component<engine::MeshRenderer>()->unlit = true;
    }
    const float stand_top = 2.0f;
    const float stand_x = 58.4f - layout::pitch.x;
    for (std::size_t i = 0; i < fans.size(); ++i) {
        GameObject* fan = world.create(std::string("Fan ") + fans[i].name, show);
        fan->transform().set_local_position({stand_x, stand_top, -6.0f + 4.0f * static_cast<float>(i)});
        fan->transform().set_local_euler_angles({0.0f, -90.0f, 0.0f});
        build_character_model(world, fan, fans[i], false);
        cheer(fan, static_cast<float>(i % 2));
    }
    kit::sign(world, "Ball Game!", show, {stand_x - 0.9f, 3.4f, 10.5f}, 90.0f, 0.7f, colour::green);
}

}  // namespace game
