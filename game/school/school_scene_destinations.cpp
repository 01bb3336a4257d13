#include "game/school/school_scene_destinations.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/accessible.h"
#include "game/core/child_model.h"
#include "game/core/day_ids.h"
#include "game/core/sound_manager.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"
#include "game/school/pos_collider.h"
#include "game/school/school_scene_layout.h"
#include "game/school/school_scene_props.h"
#include "game/props/tap_answer.h"

namespace game::school_scene {
namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;
namespace layout = school_layout;

// Built inactive, so nothing wakes before the controller exists.
GameObject* destination(World& world, const std::string& name, const char* tag, glm::vec3 position,
                        glm::vec3 trigger_size) {
    // The position is a point on the floor, and the trigger size is given in full extents.
    GameObject* d = world.create(name);
    d->set_active(false);
    d->set_tag(tag);
    d->transform().set_position(position);
    auto* trigger = d->add_component<engine::BoxCollider>();
    trigger->is_trigger = true;
    trigger->size = trigger_size;
    // Lifts the box by half its height so that it stands on the floor: a 2.5 high trigger is
    // centred at 1.25.
    trigger->center = {0.0f, trigger_size.y * 0.5f, 0.0f};
    // The trigger has its own switch: activating the object shows the place, but the trigger stays
    // off until it is enabled as well.
    trigger->set_enabled(false);
    d->add_component<POS_collider>();
    return d;
}

// The pin's lowest place in its bob: its ball and point stay within the space the marker is seen in.
constexpr float kPinLow = 2.25f;

// A glowing ring on the floor with a pin bobbing and turning slowly over it.
GameObject* marker(World& world, GameObject* parent, float radius = 1.2f, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* m = world.create("Marker", parent);
    m->transform().set_local_position(at);
    GameObject* ring = kit::shape(world, "Ring", m, MeshShape::Cylinder, {0.0f, 0.06f, 0.0f},
                                  {2 * radius, 0.04f, 2 * radius}, glm::vec4(1.0f, 0.9f, 0.1f, 0.85f));
    ring->get_component<engine::MeshRenderer>()->unlit = true;
    kit::shape(world, "Hole", m, MeshShape::Cylinder, {0.0f, 0.07f, 0.0f}, {2 * radius - 0.5f, 0.04f, 2 * radius - 0.5f},
               glm::vec4(1.0f, 1.0f, 0.7f, 0.5f))
        ->get_component<engine::MeshRenderer>()
        ->unlit = true;
    // A big map pin over the ring: a ball on a point, with a white spot on either face that shows it
    // turning.
    GameObject* pointer = world.create("Pointer", m);
    pointer->transform().set_local_position({0.0f, kPinLow, 0.0f});
    auto glow = [](GameObject* part) { part->get_component<engine::MeshRenderer>()->unlit = true; };
    GameObject* cone = kit::shape(world, "Point", pointer, MeshShape::Cone, {0.0f, 0.0f, 0.0f}, {0.7f, 0.8f, 0.7f},
                                  colour::red);
    cone->transform().set_local_euler_angles({180.0f, 0.0f, 0.0f});
    glow(cone);
    glow(kit::shape(world, "Head", pointer, MeshShape::Sphere, {0.0f, 0.55f, 0.0f}, glm::vec3(1.0f), colour::red));
    GameObject* spot = kit::shape(world, "Spot", pointer, MeshShape::Cylinder, {0.0f, 0.58f, 0.0f},
                                  {0.45f, 1.04f, 0.45f}, colour::white);
    spot->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    glow(spot);
    auto* bob = m->add_component<engine::Animation>();
    // Three bobs to one slow turn.
    engine::AnimationClip clip("Bob", 4.8f, engine::WrapMode::Loop);
    std::vector<engine::VecKey> bobs;
    for (int k = 0; k <= 6; ++k)
        bobs.push_back({0.8f * static_cast<float>(k), {0.0f, kPinLow + (k % 2 ? 0.45f : 0.0f), 0.0f}});
    clip.position("Pointer", std::move(bobs));
    clip.euler_rotation("Pointer", {{0.0f, {0.0f, 0.0f, 0.0f}}, {4.8f, {0.0f, 360.0f, 0.0f}}});
    bob->add_clip(std::move(clip));
    bob->set_default_clip("Bob");
    // Seen as the ring with the space the pointer bobs in, so its place on screen stays put.
    engine::Accessible* seen = ui_kit::mark(*m, engine::ScreenRole::Marker, "destination");
    seen->local_center = {0.0f, 1.7f, 0.0f};
    seen->local_size = {2 * radius, 3.4f, 2 * radius};
    return m;
}

// Where the seated character goes: on the chair, facing north (the board).
GameObject* seat(World& world, GameObject* parent, float local_z) {
    // An empty node that only marks a spot; it takes its position relative to the destination it
    // belongs to.
    GameObject* s = world.create("Seat", parent);
    s->transform().set_local_position({0.0f, 0.0f, local_z});
    return s;
}

// A clock face turned towards -z, its long hand going once round in the 20-second clip.
GameObject* clock(World& world, const std::string& name, glm::vec3 position, float yaw) {
    GameObject* c = world.create(name);
    c->set_active(false);
    c->transform().set_position(position);
    c->transform().set_euler_angles({0.0f, yaw, 0.0f});
    GameObject* face = kit::shape(world, "Face", c, MeshShape::Cylinder, {}, {1.7f, 0.08f, 1.7f}, colour::white);
    face->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    GameObject* rim = kit::shape(world, "Rim", c, MeshShape::Cylinder, {}, {1.9f, 0.06f, 1.9f}, colour::red);
    rim->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    for (int i = 0; i < 12; ++i) {
        GameObject* tick = world.create("Tick", c);
        tick->transform().set_local_euler_angles({0.0f, 0.0f, i * 30.0f});
        kit::box(world, "Mark", tick, {0.0f, 0.7f, 0.0f}, {0.06f, 0.16f, 0.12f}, colour::dark);
    }
    GameObject* hour = world.create("HourHand", c);
    hour->transform().set_local_euler_angles({0.0f, 0.0f, -90.0f});
    kit::box(world, "Hand", hour, {0.0f, 0.22f, 0.0f}, {0.1f, 0.45f, 0.14f}, colour::dark);
    GameObject* minute = world.create("MinuteHand", c);
    kit::box(world, "Hand", minute, {0.0f, 0.32f, 0.0f}, {0.06f, 0.65f, 0.16f}, colour::blue);
    // A tap wiggles it with a ring (the clip turns the minute hand only).
    add_tap_answer(c, {2.0f, 2.0f, 0.4f})->cue = &SoundManager::SOUND_fun;
    auto* animation = c->add_component<engine::Animation>();
    animation->play_automatically = false;
    engine::AnimationClip clip("Clock_20Animation", 20.0f);
    clip.euler_rotation("MinuteHand", {{0.0f, {0.0f, 0.0f, 0.0f}}, {20.0f, {0.0f, 0.0f, -360.0f}}});
    animation->add_clip(std::move(clip));
    return c;
}

// The room number indexes both the positions and the names and is not checked, so it must be one
// of the layout's rooms.
GameObject* room_destination(World& world, int room, const char* tag) {
    const float x = layout::room_x[static_cast<std::size_t>(room)];
    const float z = layout::room_trigger_z();
    GameObject* d = destination(world, std::string("POS ") + layout::room_names[static_cast<std::size_t>(room)], tag,
                                {x, 0.0f, z}, {3.0f, 2.5f, 2.4f});
    marker(world, d);
    // Turns the seat's world z into an offset from the trigger. This works because the destination
    // is neither rotated nor scaled.
    seat(world, d, layout::seat_z() - z);
    return d;
}

void meal_table(World& world, GameObject* canteen) {
    GameObject* meal = world.create("MealTable", canteen);
    meal->set_active(false);
    meal->transform().set_local_position({0.0f, 0.81f, layout::seat_z() + 0.9f - layout::room_trigger_z()});
    kit::box(world, "Tray", meal, {}, {1.1f, 0.04f, 0.7f}, colour::blue);
    kit::shape(world, "Plate", meal, MeshShape::Cylinder, {-0.15f, 0.04f, 0.0f}, {0.5f, 0.03f, 0.5f}, colour::white);
    kit::shape(world, "Apple", meal, MeshShape::Sphere, {0.35f, 0.1f, 0.15f}, glm::vec3(0.16f), colour::red);
    kit::shape(world, "Juice", meal, MeshShape::Cylinder, {0.35f, 0.14f, -0.15f}, {0.14f, 0.24f, 0.14f},
               colour::school_orange);
    kit::shape(world, "Food", meal, MeshShape::Sphere, {-0.15f, 0.09f, 0.0f}, {0.36f, 0.1f, 0.36f}, colour::yellow);
}

// Three of the school's children, dancing on the stage towards the seats: a hop and arms waving up,
// each a little out of step with the others.
const CharacterLook performers[3] = {
    {"Mia", colour::pink, colour::blue, skin::tan, hair::brown, colour::yellow, Hat::Flower},
    {"Leo", colour::yellow, colour::green, skin::brown, hair::black, colour::red, Hat::Cap},
    {"Zoe", colour::blue, colour::purple, skin::light, hair::ginger, colour::pink, Hat::Bow},
};

// On the stage when the child sits down: a spotlight and three dancing children.
constexpr float kWaveSeconds = 1.5f;
void stage_show(World& world, GameObject* auditorium) {
    GameObject* show = world.create("Show", auditorium);
    show->set_active(false);
    show->transform().set_local_position({0.0f, 1.0f, 33.2f - layout::room_trigger_z()});
    GameObject* light = kit::shape(world, "Spotlight", show, MeshShape::Cylinder, {0.0f, 0.02f, 0.0f},
                                   {4.0f, 0.02f, 4.0f}, glm::vec4(1.0f, 1.0f, 0.6f, 0.6f));
    light->get_component<engine::MeshRenderer>()->unlit = true;
    for (int i = 0; i < 3; ++i) {
        GameObject* dancer = world.create("Dancer", show);
        const float x = -1.6f + i * 1.6f;
        dancer->transform().set_local_position({x, 0.0f, 0.0f});
        dancer->transform().set_local_euler_angles({0.0f, 180.0f, 0.0f});
        build_character_model(world, dancer, performers[i], false);
        auto* dance = dancer->add_component<engine::Animation>();
        engine::AnimationClip hop("Dance", 0.8f, engine::WrapMode::Loop);
        const float up = 0.4f - i * 0.125f;
        hop.position("", {{0.0f, {x, 0.0f, 0.0f}}, {up, {x, 0.35f, 0.0f}}, {0.8f, {x, 0.0f, 0.0f}}});
        hop.euler_rotation("Model/ArmLeft", {{0.0f, {0.0f, 0.0f, -20.0f}}, {up, {0.0f, 0.0f, -150.0f}},
                                             {0.8f, {0.0f, 0.0f, -20.0f}}});
        hop.euler_rotation("Model/ArmRight", {{0.0f, {0.0f, 0.0f, 20.0f}}, {up, {0.0f, 0.0f, 150.0f}},
                                              {0.8f, {0.0f, 0.0f, 20.0f}}});
        dance->add_clip(std::move(hop));
        dance->set_default_clip("Dance");
        // A tap on a dancer: it stops, waves back at the child with one hand, and dances on.
        engine::AnimationClip wave("Wave", kWaveSeconds);
        wave.position("", {{0.0f, {x, 0.0f, 0.0f}}, {kWaveSeconds, {x, 0.0f, 0.0f}}});
        wave.euler_rotation("Model/ArmLeft", {{0.0f, {0.0f, 0.0f, -10.0f}}, {kWaveSeconds, {0.0f, 0.0f, -10.0f}}});
        wave.euler_rotation("Model/ArmRight", {{0.0f, {0.0f, 0.0f, 20.0f}},
                                               {0.2f, {0.0f, 0.0f, 160.0f}},
                                               {0.45f, {0.0f, 0.0f, 125.0f}},
                                               {0.7f, {0.0f, 0.0f, 160.0f}},
                                               {0.95f, {0.0f, 0.0f, 125.0f}},
                                               {1.2f, {0.0f, 0.0f, 160.0f}},
                                               {kWaveSeconds, {0.0f, 0.0f, 20.0f}}});
        engine::Ref<engine::Animation> moves = dance;
        wave.event(kWaveSeconds, [moves] {
            if (engine::Animation* a = moves.get()) a->play("Dance");
        });
        dance->add_clip(std::move(wave));
        add_tap(dancer, {1.0f, 2.0f, 0.8f}, {0.0f, 1.0f, 0.0f}, [&world, moves] {
            engine::Animation* a = moves.get();
            if (!a || a->is_playing("Wave")) return;
            a->play("Wave");
            if (SoundManager* s = SoundManager::find(world)) s->buttonplay_fun();
        });
    }
    kit::sign(world, "Show Time!", show, {0.0f, 2.6f, 1.0f}, 0.0f, 0.5f, colour::red);
}

// An errand played outdoors has its place built under its destination by the activity the catalogue
// names; without one the destination stays bare and the errand is skipped as not built yet.
void build_place(World& world, const Catalogue& catalogue, int task, GameObject* destination) {
    if (const ErrandEntry* errand = catalogue.errand(task); errand && errand->place) errand->place(world, destination);
}

}  // namespace

std::vector<engine::Ref<GameObject>> build_destinations(World& world, const Catalogue& catalogue) {
    std::vector<engine::Ref<GameObject>> d(kDestinationCount);
    d[0] = room_destination(world, layout::ClassA, "GameObject_0");
    d[1] = room_destination(world, layout::ClassB, "GameObject_1");
    GameObject* canteen = room_destination(world, layout::Canteen, "GameObject_2");
    meal_table(world, canteen);
    d[2] = canteen;
    d[9] = room_destination(world, layout::Library, "LibraryTV");

    GameObject* auditorium = destination(world, "POS Auditorium", "GameObject_6",
                                         {layout::room_x[layout::Auditorium], 0.0f, layout::room_trigger_z()},
                                         {3.0f, 2.5f, 2.4f});
    marker(world, auditorium);
    stage_show(world, auditorium);
    // On the back wall left of the stage's signs, in from the curtain, so the seats see all three.
    auditorium->get_component<POS_collider>()->CLOCK =
        clock(world, "AuditoriumClock",
              {layout::room_x[layout::Auditorium] - 3.3f, 3.7f, layout::board_z() - 0.2f}, 0.0f);
    d[6] = auditorium;

    GameObject* green = destination(world, "POS GreenArea", "GameObject_3", layout::green_area, {10.0f, 3.0f, 10.0f});
    marker(world, green, 2.5f);
    build_place(world, catalogue, task::FreezeTag, green);
    d[3] = green;

    GameObject* race = destination(world, "POS Race", "Untagged", layout::track_start, {8.0f, 3.0f, 2.0f});
    marker(world, race, 1.5f);
    build_place(world, catalogue, task::Race, race);
    d[5] = race;

    GameObject* pitch = destination(world, "POS BallGame", "Untagged", layout::pitch,
                                    {layout::pitch_size.x, 3.0f, layout::pitch_size.y});
    marker(world, pitch, 2.0f, {0.0f, 0.0f, -8.0f});
    build_place(world, catalogue, task::BallGame, pitch);
    d[8] = pitch;
    GameObject* ball = destination(world, "POS Ball", "Untagged", layout::pitch, {1.2f, 1.2f, 1.2f});
    kit::shape(world, "Ball", ball, MeshShape::Sphere, {0.0f, 0.35f, 0.0f}, glm::vec3(0.7f), colour::white)
        ->add_component<engine::BlobShadow>(0.4f, 0.4f)
        ->rest_height = 0.35f;
    kit::shape(world, "Patch", ball, MeshShape::Sphere, {0.0f, 0.35f, 0.0f}, glm::vec3(0.72f, 0.3f, 0.3f),
               colour::dark);
    d[4] = ball;

    // Out in the yard before the entrance, the child coming from the building faces the clock.
    GameObject* door = destination(world, "POS OutsideDoor", "Door", {0.0f, 0.0f, layout::building_front - 6.5f},
                                   {2 * layout::entrance_half_width, 2.6f, 2.0f});
    marker(world, door, 1.2f);
    door->get_component<POS_collider>()->CLOCK =
        build_stay_clock(world, "DoorClock", {2.4f, 0.0f, layout::building_front - 11.0f}, 180.0f);
    d[7] = door;

    GameObject* bus = destination(world, "POS Bus", "BusPosition", {0.0f, 0.0f, -48.5f}, {5.0f, 2.5f, 2.0f});
    marker(world, bus, 1.5f);
    d[10] = bus;
    return d;
}

}  // namespace game::school_scene
