#pragma once
// A school prop that acts by its object's tag: "w" walks forward at 2 units a second; "MYplayer2"
// walks the same and turns 90 degrees to its left on any solid collision; "myPlayer" only turns on
// collisions; "Door" plays its opening clip when the child ("Player") or a walker ("myPlayer") comes
// into its trigger and its closing clip when they leave. Other tags do nothing. Disabling the
// component stops a walker where it is.
#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"

namespace game {

class ColliderScript : public engine::Component, public engine::ContactListener {
public:
    static constexpr float kWalkSpeed = 2.0f;  // units per second
    static constexpr const char* kOpenClip = "School DooropenAnimation";
    static constexpr const char* kCloseClip = "School DoorCloseAnimation";

    void update() override;  // after movement
    void on_collision_enter(const engine::Collision& collision) override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    bool walks() const;
    bool turns() const;
    void play(const char* clip);
};

}  // namespace game
