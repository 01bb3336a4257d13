#pragma once
// Particles as plain data: what a particle system simulates and the renderer draws, each a round
// quad facing the camera that fades out over the last third of its life.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Component;
class RenderScene;

struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};
    glm::vec4 colour{1.0f};
    float size = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A particle system's live particles. The system puts them on its world's RenderScene while it is
// enabled on an active object, and takes them off when that ends; a set that goes away leaves too.
class ParticleSet {
public:
    explicit ParticleSet(const Component& owner) : owner_(owner) {}
    ~ParticleSet();
    ParticleSet(const ParticleSet&) = delete;
    ParticleSet& operator=(const ParticleSet&) = delete;

    std::vector<Particle> live;
    // The component that simulates them: where the hierarchy has it orders the sets' drawing.
    const Component& owner() const { return owner_; }

private:
    friend class RenderScene;
    const Component& owner_;
    RenderScene* draw_scene_ = nullptr;  // the list it is on, while its owner is enabled
    std::size_t draw_slot_ = 0;
};

}  // namespace engine
