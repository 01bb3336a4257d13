#pragma once
// The guidance arrow: rides with an anchor on the character and points along the navigation path
// towards the current destination. Its NavMeshAgent plans from wherever the arrow stands.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class Arrow : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> Agent;  // the agent on the arrow's own object
    engine::Ref<engine::GameObject> Target;   // the destination; empty until the first errand
    engine::Ref<engine::GameObject> pos;      // the anchor the arrow stays with

    // Units a frame, not a second: the arrow catches up with the anchor at this pace.
    static constexpr float kStep = 0.5f;

    void awake() override;
    void update() override;
};

}  // namespace game
