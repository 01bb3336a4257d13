/*
 * Leads a character along a fixed route, one point at a time. AA is the index of the current point
 * and A its position; update() sends A to the agent, and arrived() decides when to move on.
 */
#include "game/props/foottofnished.h"

#include "engine/anim/animation.h"
#include "engine/core/expect.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/rounding.h"

namespace game {
namespace {

glm::vec3 position_of(const engine::Ref<engine::GameObject>& point) {
    return point ? point->transform().position() : glm::vec3(0.0f);
}

}  // namespace

void FOOTTOFNISHED::start() {
    AGENT = game_object().get_component<engine::NavMeshAgent>();
    animation_ = game_object().get_component<engine::Animation>();
    engine::expect(poses.size() > static_cast<std::size_t>(kLastPoint), "FOOTTOFNISHED needs a route of three points");
    // A route of one or two points still gets a first destination here, but update() then does
    // nothing.
    if (poses.empty()) return;
    A = position_of(poses[static_cast<std::size_t>(AA)]);
    if (engine::NavMeshAgent* agent = AGENT.get()) agent->set_destination(A);
}

bool FOOTTOFNISHED::arrived() const {
    const engine::NavMeshAgent* agent = AGENT.get();
    if (!agent || agent->path_pending()) return false;
    // With a stopping distance of 0, a remaining 0.5 rounds to 0 and is close, while 0.6 rounds to
    // 1 and is not.
    const bool close = engine::round_half_even(agent->remaining_distance()) <=
                       engine::round_half_even(agent->stopping_distance);
    const glm::vec3 v = agent->velocity();
    return close && (!agent->has_path() || glm::dot(v, v) == 0.0f);
}

void FOOTTOFNISHED::play(const char* clip) {
    engine::Animation* animation = animation_.get();
    if (animation && !animation->is_playing(clip)) animation->play(clip);
}

void FOOTTOFNISHED::update() {
    engine::NavMeshAgent* agent = AGENT.get();
    if (!agent || poses.size() <= static_cast<std::size_t>(kLastPoint)) return;
    agent->set_destination(A);
    if (!arrived()) {
        play("Running");
        return;
    }
    if (AA == kLastPoint) {
        play("Idle");
        return;
    }
    ++AA;
    // The agent receives the new A at the next update(), which sends it before testing arrival
    // again.
    A = position_of(poses[static_cast<std::size_t>(AA)]);
    play("Running");
}

}  // namespace game
