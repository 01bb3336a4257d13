#pragma once
// Simulated particles kept as plain data for a renderer to draw: they are on the world's
// RenderScene while the system is enabled on an active object. play() emits `burst_count`
// particles at once from the object's world position, then `rate` per second for `duration`
// seconds (forever if `looping`). Directions are spread within a cone of `spread_degrees` around
// `direction`. Every random draw comes from the world's Random, so a seeded run repeats exactly.
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation_system.h"
#include "engine/graphics/particles.h"

namespace engine {

class ParticleSystem : public AnimatedComponent {
public:
    int burst_count = 30;
    float rate = 0.0f;  // particles per second after the burst
    float duration = 1.0f;
    bool looping = false;
    float lifetime_min = 1.5f, lifetime_max = 2.5f;
    float speed_min = 2.0f, speed_max = 5.0f;
    float size_min = 0.05f, size_max = 0.1f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float drag = 0.0f;  // fraction of velocity lost per second
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spread_degrees = 35.0f;
    std::vector<glm::vec4> colours;  // each particle takes one at random; empty: white
    int max_particles = 1000;
    bool play_on_enable = false;

    // Restarts emission (live particles stay).
    void play();
    // Stops emitting; live particles run out their lifetime unless `clear`.
    void stop(bool clear = false);
    // Emits n particles now, whether playing or not.
    void emit(int count);

    // True while emitting or while any particle is alive.
    bool is_playing() const { return emitting_ || !drawn_.live.empty(); }
    bool is_emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return drawn_.live; }

    void animate(float dt) override;

protected:
    bool animation_enabled() override;
    void animation_disabled() override;

private:
    glm::vec3 random_direction();

    ParticleSet drawn_{*this};
    bool emitting_ = false;
    float emit_time_ = 0.0f;
    float emit_carry_ = 0.0f;
    bool warned_ = false;
};

}  // namespace engine
