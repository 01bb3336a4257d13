#pragma once
// A character that runs a route of three points on its navigation agent and then stands at the last
// one for good. Every frame it aims the agent at the current point and plays "Running"; once the
// path is computed and the agent, still or without a path, is within its stopping distance (both
// rounded to whole metres, halves to even) it takes the next point, or at the third point plays
// "Idle" so it ends every frame standing there. Its object carries the agent and an Animation with
// the two clips; a clip already playing is left running rather than restarted every frame.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Animation;
class NavMeshAgent;
}  // namespace engine

namespace game {

class FOOTTOFNISHED : public engine::Component {
public:
    static constexpr int kLastPoint = 2;

    engine::Ref<engine::NavMeshAgent> AGENT;
    std::vector<engine::Ref<engine::GameObject>> poses;  // the route, at least three points
    glm::vec3 A{0.0f};
    int AA = 0;

    void start() override;
    void update() override;  // after movement

private:
    bool arrived() const;
    void play(const char* clip);

    engine::Ref<engine::Animation> animation_;
};

}  // namespace game
