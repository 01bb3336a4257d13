#pragma once
// A school prop that acts by its object's tag: "w" walks forward at 2 units a second; "MYplayer2"
// walks the same and turns 90 degrees to its left on any solid collision; "myPlayer" only turns on
// collisions; "Door" plays its opening clip when the child ("Player") or a walker ("myPlayer") comes
// into its trigger and its closing clip when they leave. Other tags do nothing. Disabling the
// component stops a walker where it is.
//
// A walker with an active capsule collider on its object walks as a kinematic body
// (PhysicsWorld::move_capsule): walls and other bodies stop it, and the collision calls for what it
// met come in the next contacts phase, so a "MYplayer2" turns one frame after it bumps. Without a
// capsule (or with it disabled) it moves its transform and goes through everything. Keep a walker's
// capsule clear of the ground, or the ground counts as its first collision.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/contact_listener.h"

namespace engine {
class CapsuleCollider;
class PhysicsWorld;
}  // namespace engine

namespace game {

class ColliderScript : public engine::Component, public engine::ContactListener {
public:
    static constexpr float kWalkSpeed = 2.0f;  // units per second
    static constexpr const char* kOpenClip = "School DooropenAnimation";
    static constexpr const char* kCloseClip = "School DoorCloseAnimation";

    void start() override;
    void update() override;  // after movement
    void on_collision_enter(const engine::Collision& collision) override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

private:
    bool walks() const;
    bool turns() const;
    bool opens_for(const engine::Collider& other) const;
    void play(const char* clip);

    engine::Ref<engine::CapsuleCollider> body_;
    engine::PhysicsWorld* physics_ = nullptr;  // a world service: lives as long as the world
};

}  // namespace game
