#pragma once
// Press and release on colliders: when the pointer goes down, the object under it (2D colliders
// first, then a ray through the main camera against 3D ones, triggers included) gets
// on_pointer_press; when it goes up, the object where the press began gets on_pointer_release.
#include "engine/core/handle.h"

namespace engine {

class GameObject;
class PhysicsWorld;
class World;

class PointerPresses {
public:
    PointerPresses(World& world, PhysicsWorld& physics) : world_(world), physics_(physics) {}

    void step();  // FramePhase::PointerEvents
    GameObject* pressed() const { return pressed_.get(); }

private:
    GameObject* under_pointer();

    World& world_;
    PhysicsWorld& physics_;
    Ref<GameObject> pressed_;
};

}  // namespace engine
