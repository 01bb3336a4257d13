#include "engine/character/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Solids a ray passes into within `length`, nearest first. A ray starting inside a collider does
// not hit it, so each further cast starts just inside the last one hit.
struct Crossing {
    Collider* collider;
    float at;
};
constexpr int most_crossings = 8;
constexpr float step_inside = 1e-3f;

std::vector<Crossing> crossings(PhysicsWorld& physics, glm::vec3 from, glm::vec3 dir, float length) {
    std::vector<Crossing> out;
    float s = 0.0f;
    for (int i = 0; i < most_crossings && s < length; ++i) {
        const auto hit = physics.raycast(Ray{from + dir * s, dir}, length - s, TriggerQuery::Sight);
        if (!hit) break;
        out.push_back({hit->collider, s + hit->distance});
        s += hit->distance + step_inside;
    }
    return out;
}

bool crossed(const std::vector<Crossing>& list, const Collider* c) {
    return std::any_of(list.begin(), list.end(), [&](const Crossing& x) { return x.collider == c; });
}

}  // namespace

glm::vec3 FollowCamera::look_point() const {
    return target->transform().position() + glm::vec3(0.0f, look_height, 0.0f);
}

// Yaw 0 faces +z, so the camera stands on the -z side of the target; yaw 90 puts it on the -x
// side.
glm::vec3 FollowCamera::unblocked_position(float yaw_degrees) const {
    const float y = glm::radians(yaw_degrees);
    const glm::vec3 behind{-std::sin(y), 0.0f, -std::cos(y)};
    return target->transform().position() + glm::vec3(0.0f, height, 0.0f) + behind * distance;
}

float FollowCamera::clear_distance(const glm::vec3& place) const {
    const glm::vec3 from = look_point();
    const glm::vec3 to_place = place - from;
    const float len = glm::length(to_place);
    if (!avoid_walls || len < 1e-4f) return len;
    PhysicsWorld* physics = world().find_service<PhysicsWorld>();
    if (!physics) return len;
    const glm::vec3 dir = to_place / len;
    float near_plane = 0.0f;
    if (const auto* cam = game_object().get_component<Camera>()) near_plane = cam->near_plane;
    const float margin = wall_margin + near_plane;
    glm::vec3 side = glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f));
    side = glm::length(side) < 1e-4f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::normalize(side);
    const glm::vec3 up = glm::cross(side, dir);
    const glm::vec3 offsets[] = {glm::vec3(0.0f), side, -side, up, -up};
    float clear = len;
    for (const glm::vec3& o : offsets) {
        // A solid entered on the way out but not on the way back holds the place (or the margin
        // beyond it): the camera would stand inside it. One entered both ways is only in between.
        const glm::vec3 start = from + o * probe_radius;
        const float reach = len + margin;
        const std::vector<Crossing> out = crossings(*physics, start, dir, reach);
        if (out.empty()) continue;
        // Tried from the place and a margin either side of it: the camera stands in none of them.
        std::vector<Crossing> back[3];
        const float starts[3] = {std::max(len - margin, 0.0f), len, reach};
        for (int i = 0; i < 3; ++i) back[i] = crossings(*physics, start + dir * starts[i], -dir, starts[i]);
        for (const Crossing& c : out)
            if (!crossed(back[0], c.collider) || !crossed(back[1], c.collider) || !crossed(back[2], c.collider)) {
                clear = std::min(clear, std::max(0.0f, c.at - margin));
                break;
            }
    }
    return clear;
}

glm::vec3 FollowCamera::risen(glm::vec3 at, float pulled) const {
    float lift = rise_when_close * std::clamp(pulled, 0.0f, 1.0f);
    // Up as far as standing min_distance from the look point takes, looking down over the head.
    const glm::vec3 from = look_point();
    const glm::vec3 v = at - from;
    const float flat = glm::length(glm::vec2(v.x, v.z));
    if (flat < min_distance) lift = std::max(lift, std::sqrt(min_distance * min_distance - flat * flat) - v.y);
    if (!avoid_walls || lift < 1e-3f) return at;
    float clear = lift;
    if (PhysicsWorld* physics = world().find_service<PhysicsWorld>()) {
        float near_plane = 0.0f;
        if (const auto* cam = game_object().get_component<Camera>()) near_plane = cam->near_plane;
        const float margin = wall_margin + near_plane;
        if (const auto hit = physics->raycast(Ray{at, glm::vec3(0.0f, 1.0f, 0.0f)}, lift + margin, TriggerQuery::Sight))
            clear = std::max(0.0f, hit->distance - margin);
    }
    return at + glm::vec3(0.0f, std::min(lift, clear), 0.0f);
}

glm::vec3 FollowCamera::wanted_position() const {
    if (!target) return transform().position();
    const glm::vec3 place = unblocked_position();
    const glm::vec3 from = look_point();
    const float len = glm::length(place - from);
    if (len < 1e-4f) return place;
    const float clear = clear_distance(place);
    return risen(from + (place - from) / len * clear, 1.0f - clear / len);
}

// A yaw is good enough when its clear distance reaches clear_share of the full one, so a slight
// obstruction does not send the camera round.
std::optional<float> FollowCamera::clear_yaw_near(float heading) const {
    const float wanted = glm::length(unblocked_position(heading) - look_point());
    auto clear_from = [&](float yaw) { return clear_distance(unblocked_position(yaw)) >= clear_share * wanted; };
    if (clear_from(heading)) return heading;
    // Nearest the heading first, on the side the camera already stands on first.
    const float side = std::remainder(yaw_ - heading, 360.0f) >= 0.0f ? 1.0f : -1.0f;
    // With heading 0 and the camera at yaw 50, the order is 30, -30, 60, -60 and so on up to 180.
    // The result may lie outside 0 to 360, which late_update's use of remainder allows for.
    for (float step = 30.0f; step <= 180.0f; step += 30.0f)
        for (float sign : {side, -side})
            if (clear_from(heading + sign * step)) return heading + sign * step;
    return std::nullopt;
}

void FollowCamera::snap() {
    if (!target) return;
    eased_ = unblocked_position();
    pull_ = 0.0f;
    seeking_ = false;
    last_target_ = target->transform().position();
    steady_heading_ = target->transform().euler_angles().y;
    steady_for_ = 0.0f;
    slow_for_ = 0.0f;
    transform().set_position(wanted_position());
    transform().look_at(look_point());
    placed_for_ = target;
}

float FollowCamera::follow_weight() const {
    const float x = std::clamp((steady_for_ - settle_seconds) / std::max(settle_ramp, 1e-3f), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

void FollowCamera::track_steadiness(float dt) {
    const GameObject* t = target.get();
    const glm::vec3 p = t->transform().position();
    const glm::vec3 step = p - last_target_;
    last_target_ = p;
    const float speed = glm::length(glm::vec2(step.x, step.z)) / dt;
    const float heading = t->transform().euler_angles().y;
    const bool one_way = std::abs(std::remainder(heading - steady_heading_, 360.0f)) <= steady_degrees;
    // A frame or two held up (a bump along a wall) does not count as standing.
    slow_for_ = speed >= moving_speed ? 0.0f : slow_for_ + dt;
    if (one_way && slow_for_ <= standing_grace) {
        steady_for_ += dt;
    } else {
        steady_for_ = 0.0f;
        steady_heading_ = heading;
    }
}

bool FollowCamera::is_target_part(const Collider& c) const {
    const GameObject* t = target.get();
    for (const GameObject* o = &c.game_object(); o; o = o->parent())
        if (o == t) return true;
    return false;
}

std::vector<MeshRenderer*> FollowCamera::faded() const {
    std::vector<MeshRenderer*> out;
    for (const Fading& f : fading_)
        if (MeshRenderer* m = f.mesh.get()) out.push_back(m);
    return out;
}

void FollowCamera::on_disable() {
    for (Fading& f : fading_)
        if (MeshRenderer* m = f.mesh.get()) m->fade = 1.0f;
    fading_.clear();
}

void FollowCamera::fade_between(float dt) {
    for (Fading& f : fading_) f.between = false;
    PhysicsWorld* physics = avoid_walls ? world().find_service<PhysicsWorld>() : nullptr;
    if (physics) {
        const glm::vec3 cam = transform().position();
        // The head and the middle of the body: a low wall or a sign board can hide the one only.
        const glm::vec3 base = target->transform().position();
        for (const glm::vec3 seen : {look_point(), base + glm::vec3(0.0f, 0.5f * look_height, 0.0f)}) {
            const glm::vec3 to = seen - cam;
            const float len = glm::length(to);
            if (len < 1e-3f) continue;
            for (const Crossing& c : crossings(*physics, cam, to / len, len)) {
                if (is_target_part(*c.collider)) continue;
                for (MeshRenderer* m : c.collider->game_object().get_components_in_children<MeshRenderer>()) {
                    auto it = std::find_if(fading_.begin(), fading_.end(), [&](const Fading& f) { return f.mesh.get() == m; });
                    if (it == fading_.end()) it = fading_.insert(fading_.end(), Fading{m, false});
                    it->between = true;
                }
            }
        }
    }
    const float k = fade_speed > 0.0f ? 1.0f - std::exp(-fade_speed * dt) : 1.0f;
    for (Fading& f : fading_) {
        MeshRenderer* m = f.mesh.get();
        if (!m) continue;
        const float goal = f.between ? see_through : 1.0f;
        m->fade += (goal - m->fade) * k;
        if (std::abs(m->fade - goal) < 0.01f) m->fade = goal;
    }
    std::erase_if(fading_, [](const Fading& f) { return !f.mesh || (!f.between && f.mesh->fade >= 1.0f); });
}

void FollowCamera::late_update() {
    const GameObject* t = target.get();
    if (!t) return;
    // Nothing but the camera moves while it feels its way round the walls.
    std::optional<PhysicsWorld::ShapesHeld> held;
    if (avoid_walls)
        if (PhysicsWorld* physics = world().find_service<PhysicsWorld>()) held.emplace(*physics);
    if (placed_for_.get() != t) {
        const float heading = t->transform().euler_angles().y;
        yaw_ = heading;
        if (seek_clear_view && avoid_walls) yaw_ = clear_yaw_near(heading).value_or(heading);
        snap();
        return;
    }
    const float dt = world().time().delta;
    if (dt <= 0.0f) return;
    track_steadiness(dt);
    const float weight = follow_weight();
    if (heading_follow > 0.0f && weight > 0.0f) {
        // Held in by a wall (as the target turns in a doorway), it swings round behind it sooner.
        const float held = pull_ / std::max(glm::length(eased_ - look_point()), 1e-3f);
        const float rate = weight * heading_follow * (1.0f + catch_up_when_close * std::clamp(held, 0.0f, 1.0f));
        const float heading = t->transform().euler_angles().y;
        float goal = heading;
        if (seek_clear_view && avoid_walls && (seeking_ || held > 0.5f)) {
            const std::optional<float> clear = clear_yaw_near(heading);
            goal = clear.value_or(heading);
            seeking_ = clear && *clear != heading;
            if (clear && held > cut_when_held) {
                // Right against the target's head: cut to the clear place rather than swing round there.
                yaw_ = goal;
                eased_ = unblocked_position();
                pull_ = 0.0f;
            }
        }
        yaw_ += std::remainder(goal - yaw_, 360.0f) * (1.0f - std::exp(-rate * dt));
    }
    const float k = position_smoothing > 0.0f ? 1.0f - std::exp(-position_smoothing * dt) : 1.0f;
    eased_ = glm::mix(eased_, unblocked_position(), k);
    const glm::vec3 from = look_point();
    const glm::vec3 to_eased = eased_ - from;
    const float len = glm::length(to_eased);
    if (len < 1e-4f) {
        transform().set_position(eased_);
        fade_between(dt);
        return;
    }
    // Pulled in at once by a wall; let out again gently once the way is clear.
    const float out = return_speed > 0.0f ? std::exp(-return_speed * dt) : 0.0f;
    pull_ = std::max(len - clear_distance(eased_), pull_ * out);
    if (pull_ < 1e-3f) pull_ = 0.0f;
    float reach = std::max(0.0f, len - pull_);
    // Letting out past a wall that has come between (the eased place went through it), it stays in
    // front until it can stand clear beyond: never inside on the way.
    if (pull_ > 0.0f && reach > 1e-3f) reach = std::min(reach, clear_distance(from + to_eased / len * reach));
    glm::vec3 place = risen(from + to_eased / len * reach, pull_ / len);
    // The last word: wherever easing and rising left it, it never stands in a solid.
    if (avoid_walls) {
        const glm::vec3 to = place - from;
        const float l = glm::length(to);
        if (const float c = l > 1e-3f ? clear_distance(place) : l; c < l - 1e-4f) place = from + to / l * c;
    }
    transform().set_position(place);
    transform().look_at(from);
    fade_between(dt);
}

}  // namespace engine
