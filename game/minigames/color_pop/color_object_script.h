#pragma once
// One drifting object of the pop lessons (a balloon, a shape), a pooled copy under ColorPopManager's
// object. While shown it drifts straight towards `targetPosition` at `speed` and goes back to the
// pool (hides itself) on arrival; a press on it asks the manager to pop it. Positions are local to
// the manager's object, which is the parent of both the objects and their anchors, so speeds are
// canvas units per second whatever the window's size.
//
// While disabled (the second after a tap) it stays where it is, takes no press, and its screen mark
// reads as not enabled.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Accessible;
}

namespace game {

class ColorPopManager;

class ColorObjectScript : public engine::Component, public engine::PointerDownHandler {
public:
    int objectNo = 0;  // the kind: compared with the target, and the index of its burst picture
    engine::Ref<engine::GameObject> targetPosition;
    float speed = 1.0f;  // drawn from the manager's range each time the object is shown
    engine::Ref<ColorPopManager> cpm;
    engine::Ref<engine::Accessible> mark;

    // Shown: finds the manager among its parents and draws a speed.
    void on_enable() override;
    void on_disable() override;
    void update() override;
    void on_pointer_down(const engine::PointerEvent& e) override;

    // Arrival: nearer than this to the target counts as there.
    static constexpr float kArrived = 0.1f;
};

}  // namespace game
