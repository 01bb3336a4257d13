#pragma once
// A checkpoint of the hurdle race or a runner's lane mover, by its object's tag:
//   "Cls_door_1".."Cls_door_4"  a checkpoint (a grandchild of the race root, with a box trigger):
//       the child ("Player") crossing it counts it once (its box collider goes) with the root's
//       DONE(0); the start checkpoint "Cls_door_1" also starts the clock (W8), hides its own first
//       child and the last child of what crossed it (the guidance arrow's object), and starts the
//       runners (DONE(1));
//   "Untagged"  a lane mover: its first child (the runner) plays "Jump" when the mover's trigger
//       meets a hurdle ("W") and "Running" again once the hurdle has passed.
#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"

namespace game {

class hurdlesRUN;

class footballPOS : public engine::Component, public engine::ContactListener {
public:
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    bool is_checkpoint() const;
    hurdlesRUN* race() const;  // on the own parent's parent
    void play_runner(const char* clip);
};

}  // namespace game
