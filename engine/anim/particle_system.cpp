/*
 * Moves the live particles each frame, drops the expired ones and adds new ones through emit(),
 * which the burst in play() and the steady rate in animate() share. play() resets the emission
 * clock and the fractional carry, and animate() runs them on until the duration ends. Live
 * particles age whether or not emission is on. The set joins the render scene on enabling and
 * leaves it on disabling.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/render_scene.h"

namespace engine {

namespace {

// Accepts the bounds in either order, so a minimum set above its maximum still gives a range.
float ordered_range(Random& r, float a, float b) { return a <= b ? r.range(a, b) : r.range(b, a); }

}  // namespace

void ParticleSystem::play() {
    emitting_ = true;
    emit_time_ = 0.0f;
    emit_carry_ = 0.0f;
    mark_started();
    emit(burst_count);
}

void ParticleSystem::stop(bool clear) {
    emitting_ = false;
    if (clear) drawn_.live.clear();
}

glm::vec3 ParticleSystem::random_direction() {
    Random& r = world().random();
    const glm::vec3 axis = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    const float spread = std::clamp(spread_degrees, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    // Uniform over the spherical cap around the axis.
    const float cos_theta = r.range(std::cos(spread), 1.0f);
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = r.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // A helper almost parallel to the axis would make the cross product nearly zero and its
    // normalization unstable, so a nearly vertical axis takes x instead.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cos_theta + (u * std::cos(phi) + v * std::sin(phi)) * sin_theta;
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    if (!(lifetime_max > 0.0f)) {
        if (!warned_) log_error("ParticleSystem on '" + game_object().name() + "': lifetime must be above 0; nothing emitted");
        warned_ = true;
        return;
    }
    // Particles cut off by the limit are not made up later: animate() has already taken them out
    // of the carry.
    const int room = std::max(0, max_particles - static_cast<int>(drawn_.live.size()));
    count = std::min(count, room);
    Random& r = world().random();
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = random_direction() * ordered_range(r, speed_min, speed_max);
        p.lifetime = std::max(1e-3f, ordered_range(r, lifetime_min, lifetime_max));
        p.size = ordered_range(r, size_min, size_max);
        if (!colours.empty()) p.colour = colours[static_cast<std::size_t>(r.range(0, static_cast<int>(colours.size())))];
        drawn_.live.push_back(p);
    }
}

void ParticleSystem::animate(float dt) {
    if (started_this_frame() || dt <= 0.0f) return;
    // Without the floor a large drag * dt would reverse the velocity: drag 30 at dt 0.05 gives
    // -0.5.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : drawn_.live) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(drawn_.live, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    float span = dt;
    if (!looping) {
        // Counts only the part of the step inside the duration: 0.95 s into 1 s, a 0.1 s step
        // emits for 0.05 s.
        span = std::min(dt, std::max(0.0f, duration - emit_time_));
        emit_time_ += dt;
        if (emit_time_ >= duration) emitting_ = false;
    }
    if (rate > 0.0f) {
        // Keeps the fraction for later steps: at 1.5 per step the first emits 1, the second 2.
        emit_carry_ += rate * span;
        const int n = static_cast<int>(emit_carry_);
        emit_carry_ -= static_cast<float>(n);
        emit(n);
    }
}

bool ParticleSystem::animation_enabled() {
    world().service<RenderScene>().add(drawn_);  // again on a retry: joining twice does nothing
    if (!play_on_enable) return false;
    // Emission still on from before simply continues, without a second burst.
    if (!emitting_) play();
    return true;
}

void ParticleSystem::animation_disabled() {
    if (RenderScene* scene = world().find_service<RenderScene>()) scene->remove(drawn_);
}

}  // namespace engine
