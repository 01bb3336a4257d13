#include "game/school/school_scene_props.h"

#include <array>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/timeline.h"
#include "engine/camera/camera.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/near_view.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "game/core/child_gait.h"
#include "game/core/child_model.h"
#include "game/core/scene_kit.h"
#include "game/core/sound_manager.h"
#include "game/props/clock.h"
#include "game/props/collider_script.h"
#include "game/props/drifting_cloud.h"
#include "game/props/foottofnished.h"
#include "game/props/new_camera_script.h"
#include "game/props/on_mouse_up_script.h"
#include "game/props/tap_answer.h"
#include "game/school/school_scene_layout.h"

namespace game::school_scene {
namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;
namespace layout = school_layout;


// The school's other children, unlike the five the player can be.
const std::array<CharacterLook, 9> classmates{{
    {"Ana", colour::school_orange, colour::blue, skin::olive, hair::dark, colour::green, Hat::Bow},
    {"Ben", colour::purple, colour::dark, skin::light, hair::ginger, colour::school_orange, Hat::Beanie},
    {"Ivy", colour::white, colour::pink, skin::deep, hair::dark, colour::purple, Hat::Flower},
    {"Tom", colour::brown, colour::green, skin::light, hair::dark, colour::red, Hat::Cap},
    {"Noa", colour::board, colour::school_orange, skin::olive, hair::ginger, colour::white, Hat::Crown},
    {"Eli", colour::yellow, colour::purple, skin::deep, hair::dark, colour::blue, Hat::Cap},
    {"Lia", colour::green, colour::red, skin::light, hair::ginger, colour::pink, Hat::Beanie},
    {"Max", colour::pink, colour::dark, skin::olive, hair::dark, colour::yellow, Hat::Flower},
    {"Uma", colour::red, colour::yellow, skin::deep, hair::dark, colour::green, Hat::Bow},
}};

const CharacterLook& classmate(std::size_t& next) { return classmates[next++ % classmates.size()]; }

// A walker's body: a capsule lifted clear of the ground (the ground is not something to turn at),
// slimmer than the child's so two pass in a playground.
constexpr float kWalkerRadius = 0.3f;
constexpr float kWalkerHeight = 1.5f;
constexpr float kWalkerLift = 0.1f;

// A playground of low fences whose corners a "MYplayer2" walker goes round, turning left at each
// fence. Solid fences, kept clear by the navigation mesh, so the arrow never leads in and the
// child walks round them (or jumps in and out again: they are lower than a jump).
// The boxes stand a hair off the ground and apart at the corners (closer than any walker could
// pass), so they make no contacts with the ground or each other to test every frame.
constexpr float kClear = 0.02f;
void fence_box(World& world, GameObject* parent, glm::vec2 min, glm::vec2 max, float height, glm::vec4 c) {
    const float t = 0.16f;
    const glm::vec2 mid = (min + max) * 0.5f;
    const glm::vec2 size = max - min;
    const float y = kClear + height * 0.5f;
    kit::solid(world, "Fence", parent, {mid.x, y, min.y}, {size.x + t, height, t}, c);
    kit::solid(world, "Fence", parent, {mid.x, y, max.y}, {size.x + t, height, t}, c);
    kit::solid(world, "Fence", parent, {min.x, y, mid.y}, {t, height, size.y - t - 2 * kClear}, c);
    kit::solid(world, "Fence", parent, {max.x, y, mid.y}, {t, height, size.y - t - 2 * kClear}, c);
}

// Bobs the model as it goes: `step` seconds a stride, `lean` degrees forward.
AnimationClip stride(const char* name, float step, float bob, float lean) {
    AnimationClip clip(name, step, engine::WrapMode::Loop);
    clip.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}, {step * 0.5f, {0.0f, bob, 0.0f}}, {step, {0.0f, 0.0f, 0.0f}}});
    clip.euler_rotation("Model", {{0.0f, {lean, 0.0f, -3.0f}}, {step * 0.5f, {lean, 0.0f, 3.0f}}, {step, {lean, 0.0f, -3.0f}}});
    return clip;
}

GameObject* classmate_object(World& world, GameObject* parent, const char* name, const CharacterLook& look,
                             glm::vec3 at, float yaw, const char* tag) {
    GameObject* c = world.create(std::string(name) + " " + look.name, parent);
    c->set_tag(tag);
    c->transform().set_position(at);
    c->transform().set_euler_angles({0.0f, yaw, 0.0f});
    build_character_model(world, c, look, false);
    c->add_component<engine::HideNearCamera>();
    return c;
}

GameObject* walker(World& world, GameObject* parent, const CharacterLook& look, glm::vec2 at, float yaw) {
    GameObject* w = classmate_object(world, parent, "Walker", look, {at.x, 0.0f, at.y}, yaw, "MYplayer2");
    auto* body = w->add_component<engine::CapsuleCollider>();
    body->radius = kWalkerRadius;
    body->height = kWalkerHeight;
    body->center = {0.0f, kWalkerLift + kWalkerHeight * 0.5f, 0.0f};
    w->add_component<ChildGait>();  // swings its arms and legs at the pace its script walks it
    w->add_component<ColliderScript>();
    return w;
}

// The yard's two playgrounds, each between the main path's trees and away from every way the
// arrow leads (the entrance to the green area, the pitch and the track; the bus to the entrance).
void playgrounds(World& world, std::size_t& look) {
    GameObject* yard = world.create("Playgrounds");
    struct Ground {
        glm::vec2 min, max;
        glm::vec4 floor, fence;
        std::vector<std::pair<glm::vec2, float>> walkers;  // where each starts and its heading
    };
    const Ground grounds[] = {
        {{-18.0f, -16.0f}, {-9.0f, -5.0f}, {0.96f, 0.86f, 0.60f, 1.0f}, colour::blue,
         {{{-15.0f, -12.0f}, 0.0f}, {{-11.0f, -8.0f}, 180.0f}, {{-12.5f, -14.0f}, 90.0f}}},
        {{7.5f, -31.0f}, {15.5f, -22.0f}, {0.96f, 0.80f, 0.70f, 1.0f}, colour::red,
         {{{10.0f, -27.0f}, 0.0f}, {{13.0f, -24.5f}, -90.0f}}},
    };
    for (const Ground& g : grounds) {
        GameObject* p = world.create("Playground", yard);
        const glm::vec2 mid = (g.min + g.max) * 0.5f;
        kit::box(world, "Sand", p, {mid.x, 0.025f, mid.y}, {g.max.x - g.min.x, 0.05f, g.max.y - g.min.y}, g.floor);
        fence_box(world, p, g.min, g.max, 0.7f, g.fence);
        for (const auto& [at, yaw] : g.walkers) walker(world, p, classmate(look), at, yaw);
    }
}

// Each end of the corridor, past the first and last doors, closed off by a row of cubbies: one
// walker goes round each.
void corridor_ends(World& world, std::size_t& look) {
    GameObject* ends = world.create("CorridorEnds");
    const float inner = layout::building_half_width - layout::wall_thickness * 0.5f;
    const float z0 = layout::building_front + layout::wall_thickness * 0.5f;
    const float z1 = layout::rooms_front - layout::wall_thickness * 0.5f;
    const glm::vec4 cubby[3] = {colour::yellow, colour::green, colour::pink};
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (inner - 3.1f);
        kit::solid(world, "Cubbies", ends, {x, kClear + 0.55f, (z0 + z1) * 0.5f}, {0.5f, 1.1f, z1 - z0 - 2 * kClear},
                   colour::brown);
        for (int i = 0; i < 6; ++i)
            kit::box(world, "Cubby", ends, {x - side * 0.26f, 0.55f, z0 + 0.7f + i * 1.25f}, {0.03f, 0.7f, 0.9f},
                     cubby[i % 3]);
        walker(world, ends, classmate(look), {side * (inner - 1.5f), side < 0.0f ? 10.0f : 14.0f},
               side < 0.0f ? 0.0f : 180.0f);
    }
}

// The classroom doors swing open for the child and a walking classmate ("Door", ColliderScript),
// and rest closed. Nobody bumps into the leaf (its collider only blocks the camera's sight); the
// trigger reaches far enough either side that the leaf is open before anyone gets to it. The entrance's door stays open all day.
void classroom_doors(World& world) {
    GameObject* building = world.find("MainBuilding");
    if (!building) return;
    for (int i = 0; i < building->child_count(); ++i) {
        GameObject* room = building->child(i);
        GameObject* door = room->find_child("SchoolDoor");
        if (!door || !door->compare_tag("Door")) continue;
        if (auto* trigger = door->get_component<engine::BoxCollider>()) trigger->size.z = 6.0f;
        if (GameObject* hinge = door->find_child("Hinge")) hinge->transform().set_local_euler_angles({});
        door->add_component<ColliderScript>();
    }
}

GameObject* runner(World& world, GameObject* parent, const CharacterLook& look, const std::vector<glm::vec3>& route) {
    GameObject* r = classmate_object(world, parent, "Runner", look, route.front(), 0.0f, "myPlayer");
    auto* agent = r->add_component<engine::NavMeshAgent>();
    agent->speed = 2.8f;
    agent->angular_speed = 360.0f;
    agent->stopping_distance = 0.3f;
    auto* a = r->add_component<engine::Animation>();
    a->play_automatically = false;
    a->add_clip(stride("Running", 0.36f, 0.12f, 12.0f));
    AnimationClip idle("Idle", 1.0f, engine::WrapMode::Loop);
    idle.position("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}});
    idle.euler_rotation("Model", {{0.0f, {0.0f, 0.0f, 0.0f}}});
    a->add_clip(std::move(idle));
    auto* run = r->add_component<FOOTTOFNISHED>();
    for (std::size_t i = 1; i < route.size(); ++i) {
        GameObject* point = world.create("RoutePoint", parent);
        point->transform().set_position(route[i]);
        run->poses.emplace_back(point);
    }
    return r;
}

// Off the bus and into the yard as the day opens: three children run a short way and stay, beside
// the playgrounds, clear of the main path.
void runners(World& world, std::size_t& look) {
    GameObject* group = world.create("Runners");
    runner(world, group, classmate(look), {{-3.0f, 0.0f, -50.5f}, {-4.0f, 0.0f, -45.0f}, {-7.5f, 0.0f, -36.0f}, {-7.5f, 0.0f, -21.5f}});
    runner(world, group, classmate(look), {{3.5f, 0.0f, -50.5f}, {4.0f, 0.0f, -45.5f}, {7.0f, 0.0f, -36.0f}, {6.5f, 0.0f, -17.5f}});
    runner(world, group, classmate(look), {{1.0f, 0.0f, -51.0f}, {-2.8f, 0.0f, -42.0f}, {-12.0f, 0.0f, -30.0f}, {-16.5f, 0.0f, -20.5f}});
}

SoundManager* sounds(World& world) { return SoundManager::find(world); }

// Tap targets carry a trigger box only: a press finds them, nothing bumps into them.
void tap_box(GameObject* o, glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
    auto* box = o->add_component<engine::BoxCollider>();
    box->is_trigger = true;
    box->size = size;
    box->center = centre;
}

// The school bell on the front wall beside the entrance: it swings and rings when tapped.
void bell(World& world) {
    GameObject* b = world.create("SchoolBell");
    b->transform().set_position({-3.6f, 3.4f, layout::building_front - layout::wall_thickness * 0.5f - 0.25f});
    kit::box(world, "Bracket", b, {0.0f, 0.35f, 0.15f}, {0.12f, 0.12f, 0.4f}, colour::dark);
    GameObject* swing = world.create("Swing", b);
    swing->transform().set_local_position({0.0f, 0.3f, 0.0f});
    kit::shape(world, "Cup", swing, MeshShape::Cone, {0.0f, -0.3f, 0.0f}, {0.5f, 0.5f, 0.5f}, colour::yellow);
    kit::shape(world, "Clapper", swing, MeshShape::Sphere, {0.0f, -0.58f, 0.0f}, glm::vec3(0.14f),
               colour::school_orange);
    tap_box(b, {0.9f, 1.0f, 0.7f}, {0.0f, 0.0f, 0.0f});
    auto* a = b->add_component<engine::Animation>();
    a->play_automatically = false;
    AnimationClip ring("Ring", 1.2f);
    ring.euler_rotation("Swing", {{0.0f, {}}, {0.15f, {0.0f, 0.0f, 28.0f}}, {0.45f, {0.0f, 0.0f, -24.0f}},
                                  {0.75f, {0.0f, 0.0f, 16.0f}}, {1.0f, {0.0f, 0.0f, -8.0f}}, {1.2f, {}}});
    a->add_clip(std::move(ring));
    auto* tap = b->add_component<OnMouseUpScript>();
    engine::Ref<engine::Animation> anim = a;
    tap->method.add([&world, anim] {
        if (engine::Animation* x = anim.get()) x->play("Ring");
        if (SoundManager* s = sounds(world)) s->SOUND_fun();
    });
}

// A big ball by the main path that hops when tapped.
void ball(World& world) {
    GameObject* b = world.create("HopBall");
    b->transform().set_position({-3.4f, 0.0f, -18.0f});
    GameObject* body = world.create("Body", b);
    body->transform().set_local_position({0.0f, 0.35f, 0.0f});
    kit::shape(world, "Ball", body, MeshShape::Sphere, {}, glm::vec3(0.7f), colour::red);
    kit::shape(world, "Stripe", body, MeshShape::Sphere, {}, {0.72f, 0.22f, 0.72f}, colour::white);
    auto* shadow = body->add_component<engine::BlobShadow>(0.4f, 0.4f);  // widens as the ball squashes
    shadow->rest_height = 0.35f;
    shadow->fade_height = 1.25f;  // the top of its hop
    tap_box(b, glm::vec3(0.9f), {0.0f, 0.45f, 0.0f});
    auto* a = b->add_component<engine::Animation>();
    a->play_automatically = false;
    AnimationClip hop("Hop", 1.0f);
    hop.position("Body", {{0.0f, {0.0f, 0.35f, 0.0f}}, {0.3f, {0.0f, 1.6f, 0.0f}}, {0.6f, {0.0f, 0.35f, 0.0f}},
                          {0.8f, {0.0f, 0.8f, 0.0f}}, {1.0f, {0.0f, 0.35f, 0.0f}}});
    hop.scale("Body", {{0.0f, {1.2f, 0.8f, 1.2f}}, {0.12f, {1.0f, 1.0f, 1.0f}}, {0.58f, {1.0f, 1.0f, 1.0f}},
                       {0.62f, {1.15f, 0.85f, 1.15f}}, {0.7f, {1.0f, 1.0f, 1.0f}}});
    hop.euler_rotation("Body", {{0.0f, {}}, {1.0f, {0.0f, 0.0f, -360.0f}}});
    a->add_clip(std::move(hop));
    auto* tap = b->add_component<OnMouseUpScript>();
    engine::Ref<engine::Animation> anim = a;
    tap->method.add([&world, anim] {
        if (engine::Animation* x = anim.get()) x->play("Hop");
        if (SoundManager* s = sounds(world)) s->buttonplay_fun();
    });
}

// Tapping the bus plays its little scene: the view cuts to the bus, which bounces and hoots, and
// comes back after three seconds. Only from the 3D walk (the follow camera on), never twice at once.
void bus_scene(World& world) {
    GameObject* stop = world.find("BusStop");
    GameObject* bus = stop ? stop->find_child("Bus") : nullptr;
    if (!bus) return;
    constexpr double kLength = 3.0;

    GameObject* camera = world.create("BusCutsceneCamera");
    camera->set_active(false);
    camera->set_tag("MainCamera");
    camera->add_component<engine::Camera>()->field_of_view = 50.0f;
    auto* script = camera->add_component<NewCameraScript>();

    GameObject* director_object = world.create("BusCutscene");
    auto* director = director_object->add_component<engine::Timeline>();
    script->playableDirector = director;
    director->add_activation(*camera, 0.0, kLength);
    AnimationClip view("BusCutsceneView", static_cast<float>(kLength));
    const glm::vec3 b = layout::bus;
    view.position("", {{0.0f, b + glm::vec3(9.0f, 3.2f, 9.0f)}, {3.0f, b + glm::vec3(3.5f, 2.0f, 8.0f)}});
    view.euler_rotation("", {{0.0f, {10.0f, -135.0f, 0.0f}}, {3.0f, {6.0f, -160.0f, 0.0f}}});
    director->add_animation(*camera, std::move(view), 0.0);
    const glm::vec3 rest = bus->transform().local_position();
    AnimationClip bounce("BusBounce", 1.6f);
    bounce.position("", {{0.0f, rest}, {0.2f, rest + glm::vec3(0.0f, 0.35f, 0.0f)}, {0.4f, rest},
                         {0.6f, rest + glm::vec3(0.0f, 0.2f, 0.0f)}, {0.8f, rest}, {1.6f, rest}});
    director->add_animation(*bus, std::move(bounce), 0.6);
    engine::Ref<NewCameraScript> cut = script;
    director->add_callback(0.6, [&world] {
        if (SoundManager* s = sounds(world)) s->SOUND_fun();
    });
    director->add_callback(kLength, [cut] {
        if (NewCameraScript* c = cut.get()) c->DeactivateCutsceneCamera();
    });

    auto* tap = bus->add_component<OnMouseUpScript>();
    engine::Ref<engine::Timeline> timeline = director;
    tap->method.add([&world, cut, timeline] {
        const engine::Timeline* t = timeline.get();
        NewCameraScript* c = cut.get();
        if (!t || !c || t->state() != engine::TimelineState::Stopped) return;
        if (!world.find("FollowCamera")) return;  // the opening, the classroom or a stay away from the 3D walk
        c->ActivateBus();
    });
}

// The bus's road side, seen from behind the stop: windows like the door side's, and a stripe.
void bus_road_side(World& world) {
    GameObject* stop = world.find("BusStop");
    GameObject* bus = stop ? stop->find_child("Bus") : nullptr;
    if (!bus) return;
    for (int i = 0; i < 4; ++i)
        kit::box(world, "Window", bus, {-4.0f + i * 2.2f, 0.6f, -1.62f}, {1.6f, 0.9f, 0.02f},
                 glm::vec4(0.55f, 0.80f, 1.0f, 1.0f));
    kit::box(world, "Stripe", bus, {0.0f, -0.35f, -1.615f}, {10.6f, 0.22f, 0.02f}, colour::red);
}

}  // namespace

void add_tap(GameObject* o, glm::vec3 size, glm::vec3 centre, std::function<void()> on_tap) {
    tap_box(o, size, centre);
    o->add_component<OnMouseUpScript>()->method.add(std::move(on_tap));
}

TapAnswer* add_tap_answer(GameObject* o, glm::vec3 size, glm::vec3 centre) {
    auto* answer = o->add_component<TapAnswer>();
    engine::Ref<TapAnswer> a = answer;
    add_tap(o, size, centre, [a] {
        if (TapAnswer* x = a.get()) x->answer();
    });
    return answer;
}

GameObject* build_stay_clock(World& world, const std::string& name, glm::vec3 position, float yaw) {
    GameObject* c = world.create(name);
    c->set_active(false);
    c->transform().set_position(position);
    c->transform().set_euler_angles({0.0f, yaw, 0.0f});
    GameObject* stand = world.create("Stand", c);
    kit::shape(world, "Post", stand, MeshShape::Cylinder, {0.0f, 1.0f, 0.12f}, {0.16f, 2.0f, 0.16f}, colour::dark);
    kit::shape(world, "Foot", stand, MeshShape::Cylinder, {0.0f, 0.05f, 0.12f}, {0.7f, 0.1f, 0.7f}, colour::dark);

    GameObject* face = world.create("ClockFace", c);
    face->transform().set_local_position({0.0f, 2.6f, 0.0f});
    auto disc = [&](const char* n, float d, float depth, float z, glm::vec4 colour_) {
        GameObject* o = kit::shape(world, n, face, MeshShape::Cylinder, {0.0f, 0.0f, z}, {d, depth, d}, colour_);
        o->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    };
    disc("Rim", 2.3f, 0.2f, 0.06f, colour::blue);
    disc("Dial", 2.0f, 0.06f, -0.06f, colour::white);
    const glm::vec4 marks[4] = {colour::red, colour::green, colour::school_orange, colour::purple};
    for (int i = 0; i < 12; ++i) {
        GameObject* tick = world.create("Tick", face);
        tick->transform().set_local_euler_angles({0.0f, 0.0f, -i * 30.0f});
        const bool quarter = i % 3 == 0;
        kit::shape(world, "Mark", tick, quarter ? MeshShape::Sphere : MeshShape::Box, {0.0f, 0.8f, -0.1f},
                   quarter ? glm::vec3(0.2f) : glm::vec3(0.08f, 0.18f, 0.04f), quarter ? marks[i / 3] : colour::dark);
    }
    auto hand = [&](const char* n, float length, float width, float z, glm::vec4 colour_) {
        GameObject* h = world.create(n, face);
        h->transform().set_local_position({0.0f, 0.0f, z});
        kit::box(world, "Hand", h, {0.0f, length * 0.5f - 0.08f, 0.0f}, {width, length, 0.03f}, colour_);
        return h;
    };
    hand(Clock::kHourHand, 0.5f, 0.12f, -0.13f, colour::dark);
    hand(Clock::kMinutesHand, 0.75f, 0.08f, -0.15f, colour::blue);
    hand(Clock::kSecondsHand, 0.85f, 0.03f, -0.17f, colour::red);
    kit::shape(world, "Pin", face, MeshShape::Sphere, {0.0f, 0.0f, -0.18f}, glm::vec3(0.12f), colour::dark);
    auto* clock = face->add_component<Clock>();
    clock->hour = 10;
    clock->minutes = 8;
    // The clip scales the face, so the tap turns it.
    add_tap_answer(face, {2.4f, 2.4f, 0.5f})->cue = &SoundManager::SOUND_fun;

    auto* animation = c->add_component<engine::Animation>();
    animation->play_automatically = false;
    AnimationClip pop("Clock_20Animation", 20.0f);
    pop.scale("ClockFace", {{0.0f, glm::vec3(0.2f)}, {0.35f, glm::vec3(1.12f)}, {0.5f, glm::vec3(1.0f)}, {20.0f, glm::vec3(1.0f)}});
    animation->add_clip(std::move(pop));
    return c;
}

// White clouds high over the grounds, each a few soft puffs, drifting slowly so the sky is never
// still (the opening holds its view for seconds on end).
void clouds(World& world) {
    GameObject* group = world.create("Clouds");
    struct Cloud {
        glm::vec3 at;
        float scale, speed;
    };
    const Cloud sky[] = {{{-60.0f, 34.0f, 40.0f}, 1.3f, 1.2f}, {{-15.0f, 30.0f, 70.0f}, 1.0f, 1.6f},
                         {{25.0f, 36.0f, 55.0f}, 1.5f, 1.0f},  {{60.0f, 32.0f, 85.0f}, 1.1f, 1.4f},
                         {{-40.0f, 38.0f, 110.0f}, 1.6f, 0.9f}, {{10.0f, 33.0f, -20.0f}, 1.2f, 1.3f}};
    const glm::vec3 puffs[] = {{0.0f, 0.0f, 0.0f}, {3.2f, -0.4f, 0.5f}, {-3.0f, -0.5f, -0.3f}, {1.2f, 1.2f, 0.0f}};
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const Cloud& c : sky) {
        GameObject* cloud = world.create("Cloud", group);
        cloud->transform().set_position(c.at);
        auto* drift = cloud->add_component<DriftingCloud>();
        drift->speed = c.speed;
        for (const glm::vec3& puff : puffs) {
            GameObject* p = world.create("Puff", cloud);
            p->transform().set_local_position(puff * c.scale);
            p->transform().set_local_scale(glm::vec3(5.0f, 2.6f, 3.6f) * c.scale);
            auto* mesh = p->add_component<engine::MeshRenderer>(engine::MeshShape::Sphere, white);
            mesh->unlit = true;
        }
    }
}

void build_props(World& world) {
    std::size_t look = 0;
    clouds(world);
    bus_road_side(world);
    bus_scene(world);
    classroom_doors(world);
    playgrounds(world, look);
    corridor_ends(world, look);
    runners(world, look);
    bell(world);
    ball(world);
}

}  // namespace game::school_scene
