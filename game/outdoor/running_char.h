#pragma once
// A freeze-tag playmate on the green area ("jasper6", "pearl3" or "jasper8"), disabled until the
// child walks in. Every frame after movement it spins its marker, flees to the next run-to spot
// while the child is closer than kFleeReach, and shares with the other playmates the freeze-tag
// overlay and the school day's AAA and name flags (SchoolDay): the nearest running playmate within
// kFreezeReach is the target and makes the overlay usable; with none that near, the overlay is off.
// Every step works the target out over all the playmates, so their stepping order never matters.
//
// Disabled while its object stays active (a press of the overlay froze it), it looks frozen: an icy
// tint, an ice block and sparkles, and its screen mark `selected` with the label "frozen". Enabling
// it again, or thaw(), puts the look back and switches its navigation agent on.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class NavMeshAgent;
class MeshRenderer;
}  // namespace engine

namespace game {

class runningCHAR : public engine::Component {
public:
    static constexpr float kFleeReach = 10.0f;  // flees while the child is closer than this
    static constexpr float kFreezeReach = 4.0f;  // the overlay is usable at this distance or less
    static constexpr const char* kRunning = "Running";
    static constexpr const char* kIdle = "Idle";

    engine::Ref<engine::GameObject> player;      // the child, taken on the first frame
    engine::Ref<engine::GameObject> runningpos;  // the spot group; its parent carries the green area's FreezeTagGround
    float dist = 0.0f;
    engine::Ref<engine::NavMeshAgent> Agent;     // taken on the first frame
    bool AA = false;                             // a run-to spot is assigned and not yet reached
    engine::Ref<engine::GameObject> POS;         // the run-to spot assigned
    engine::Ref<engine::GameObject> ARROW;       // the marker over the playmate, turned 1 degree a frame
    engine::Ref<engine::GameObject> AAA;         // the playmate this component's own FREZZBTN freezes
    std::string characterName;
    // The frozen look: shown while frozen, hidden otherwise (scene content, may be empty).
    engine::Ref<engine::GameObject> ice;

    void awake() override;
    void start() override;
    void update() override;  // after movement
    void on_enable() override;
    void on_disable() override;

    // Assigns the next run-to spot from the green area's shared cursor.
    void Func();
    // Freezes AAA: disables its runningCHAR and stops its animation.
    void FREZZBTN();

    bool frozen() const { return frozen_; }
    // Puts the frozen look away (the green area's reset calls it after reactivating the playmate).
    void thaw();

private:
    // The nearest running playmate (of the green's CHAR, and this one) within kFreezeReach of `child`.
    engine::GameObject* nearest_in_reach(const engine::GameObject& child) const;
    void show_frozen(bool frozen);

    bool frozen_ = false;
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, glm::vec4>> colours_;  // as built
};

}  // namespace game
