#include "game/school/school_scene_opening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/timeline.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/child_gait.h"
#include "game/core/child_model.h"
#include "game/core/saved_state.h"
#include "game/core/scene_kit.h"

namespace game::school_scene {
namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::VecKey;

// The bus comes in from the west end of the road at a steady speed and brakes to a halt at its
// stop, rocking once as it stops; until then it waits out of the fly-over's sight.
constexpr float kBusFrom = -58.0f;      // metres along x from its stop
constexpr float kBusSpeed = 12.0f;      // m/s along the road
constexpr float kBusBraking = 4.0f;     // m/s², down to a halt
constexpr float kBusHalts = 9.0f;       // seconds into the opening
constexpr float kBusRock = 1.5f;        // degrees it tips as it halts

// The bus's offset along x from its stop at time t.
float bus_offset(float t) {
    const float brake_time = kBusSpeed / kBusBraking;
    const float brake_distance = kBusSpeed * brake_time * 0.5f;
    const float moves = kBusHalts - brake_time - (-kBusFrom - brake_distance) / kBusSpeed;
    if (t <= moves) return kBusFrom;
    if (t >= kBusHalts) return 0.0f;
    const float left = kBusHalts - t;  // seconds of braking still to come, if braking
    if (left < brake_time) return -0.5f * kBusBraking * left * left;
    return kBusFrom + kBusSpeed * (t - moves);
}

AnimationClip bus_clip(const char* name, glm::vec3 rest, bool rocks) {
    std::vector<VecKey> keys;
    for (float t = 0.0f; t < kBusHalts; t += 0.25f) keys.push_back({t, rest + glm::vec3(bus_offset(t), 0.0f, 0.0f)});
    keys.push_back({kBusHalts, rest});
    AnimationClip clip(name, kBusHalts + 0.8f);
    clip.position("", std::move(keys));
    if (rocks)
        clip.euler_rotation("", {{0.0f, {}}, {kBusHalts - 0.3f, {}}, {kBusHalts, {0.0f, 0.0f, -kBusRock}},
                                 {kBusHalts + 0.4f, {0.0f, 0.0f, kBusRock * 0.5f}}, {kBusHalts + 0.8f, {}}});
    return clip;
}

// A child walking in: shown from `appears`, it walks from the first point through the others at a
// steady pace, turning to face each leg of the way.
struct Walk {
    CharacterLook look;
    float appears;
    float speed;
    std::vector<glm::vec2> points;  // x, z on the ground
};

// Two come along the road from either side from the start, three get off the bus once it halts
// (at its door side, out of the held view behind the bus) and follow them up the path.
const std::array<Walk, 5> walks{{
    {{"Ada", colour::school_orange, colour::dark, skin::tan, hair::black, colour::purple, Hat::Bow},
     0.0f, 1.55f, {{-21.0f, -48.6f}, {-1.3f, -48.6f}, {-1.3f, -20.0f}}},
    {{"Ravi", colour::purple, colour::blue, skin::brown, hair::black, colour::green, Hat::Cap},
     0.0f, 1.45f, {{19.0f, -47.4f}, {1.3f, -47.4f}, {1.3f, -20.0f}}},
    {{"Nell", colour::yellow, colour::red, skin::light, hair::red, colour::blue, Hat::Beanie},
     9.4f, 1.4f, {{2.4f, -51.3f}, {0.1f, -49.2f}, {0.1f, -20.0f}}},
    {{"Otto", colour::blue, colour::brown, skin::olive, hair::blond, colour::red, Hat::Crown},
     10.2f, 1.35f, {{3.4f, -51.3f}, {-1.0f, -50.0f}, {-1.0f, -20.0f}}},
    {{"Suki", colour::pink, colour::green, skin::deep, hair::dark, colour::yellow, Hat::Flower},
     11.3f, 1.3f, {{3.9f, -51.3f}, {1.0f, -49.6f}, {1.0f, -20.0f}}},
}};

constexpr float kTurnSeconds = 0.35f;

float heading(glm::vec2 from, glm::vec2 to) { return glm::degrees(std::atan2(to.x - from.x, to.y - from.y)); }

AnimationClip walk_clip(const Walk& w) {
    std::vector<VecKey> position, turn;
    float t = 0.0f;
    for (std::size_t i = 0; i < w.points.size(); ++i) {
        const glm::vec2 p = w.points[i];
        if (i > 0) t += glm::distance(w.points[i - 1], p) / w.speed;
        position.push_back({t, {p.x, 0.0f, p.y}});
        if (i + 1 == w.points.size()) break;
        const float yaw = heading(p, w.points[i + 1]);
        if (i > 0) turn.push_back({t - kTurnSeconds * 0.5f, {0.0f, heading(w.points[i - 1], p), 0.0f}});
        turn.push_back({i > 0 ? t + kTurnSeconds * 0.5f : t, {0.0f, yaw, 0.0f}});
    }
    AnimationClip clip(std::string("WalkIn ") + w.look.name, t);
    clip.position("", std::move(position));
    clip.euler_rotation("", std::move(turn));
    return clip;
}

}  // namespace

void OpeningArrivals::start() {
    engine::Timeline* t = timeline.get();
    if (!t) return;
    if (world().service<engine::PreferencesStore>().get_int(keys::FromNext) == 1) return;
    t->play();
}

void OpeningArrivals::skip() {
    engine::Timeline* t = timeline.get();
    if (!t || t->state() != engine::TimelineState::Playing) return;
    // Just short of the end: the next step reaches it and ends the timeline as a full play does.
    t->set_time(std::max(t->time(), t->duration() - 1e-6));
}

GameObject* build_arrivals(engine::World& world) {
    GameObject* arrivals = world.create("Arrivals");
    auto* timeline = arrivals->add_component<engine::Timeline>();
    const auto end = kOpeningSeconds;

    for (const Walk& w : walks) {
        GameObject* child = world.create(std::string("Arriving ") + w.look.name, arrivals);
        child->set_active(false);
        const glm::vec2 p = w.points.front();
        child->transform().set_position({p.x, 0.0f, p.y});
        build_character_model(world, child, w.look, false);
        child->add_component<ChildGait>();
        timeline->add_activation(*child, w.appears, end, engine::PostPlayback::Inactive);
        timeline->add_animation(*child, walk_clip(w), w.appears, end);
    }

    // The bus: its body (with its windows and sign) and the wheels beside it under "BusStop".
    GameObject* stop = world.find("BusStop");
    int wheels = 0;
    for (int i = 0; stop && i < stop->child_count(); ++i) {
        GameObject* part = stop->child(i);
        const bool body = part->name() == "Bus";
        if (!body && part->name() != "Wheel") continue;
        wheels += body ? 0 : 1;
        timeline->add_animation(*part, bus_clip("BusArrives", part->transform().local_position(), body), 0.0);
    }
    if (!stop || wheels == 0) engine::log_error("build_arrivals: no bus with wheels at \"BusStop\"; it stays put");

    arrivals->add_component<OpeningArrivals>()->timeline = timeline;
    return arrivals;
}

}  // namespace game::school_scene
