#include "game/core/arrow.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/nav/nav_mesh_agent.h"

namespace game {
namespace {
float dot2(const glm::vec3& v) { return glm::dot(v, v); }
}  // namespace

void Arrow::awake() { Agent = game_object().get_component<engine::NavMeshAgent>(); }

void Arrow::update() {
    engine::NavMeshAgent* agent = Agent.get();
    engine::GameObject* target = Target.get();
    if (!agent || !target) return;
    agent->set_destination(target->transform().position());
    engine::Transform& self = transform();
    // Aim level: the path runs on the floor but the arrow hovers at eye height, so it points at
    // the next corner raised to its own height and never tilts towards the ground.
    glm::vec3 steer = agent->steering_target();
    steer.y = self.position().y;
    if (dot2(steer - self.position()) > 1e-10f) self.look_at(steer);
    engine::GameObject* anchor = pos.get();
    if (!anchor) return;
    const glm::vec3 to = anchor->transform().position() - self.position();
    const float d2 = dot2(to);
    if (d2 < 1e-10f) return;
    const float d = std::sqrt(d2);
    self.set_position(d <= kStep ? anchor->transform().position() : self.position() + to / d * kStep);
}

}  // namespace game
