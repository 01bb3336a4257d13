#pragma once
// What a component implements (next to engine::Component) to hear about contacts and presses on its
// object's colliders. Calls reach every active, enabled listener component of the object.
//
// Timing: enters, and exits of pairs that stopped overlapping, are called in FramePhase::Contacts.
// An exit caused by a collider being disabled, deactivated or destroyed is called at once, from
// that collider's on_disable, to the listeners still active on either side. Every enter a side
// received is matched by exactly one exit to that side (if it is still there to hear it).
// Presses are called in FramePhase::PointerEvents.
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Collider2D;
class GameObject;

// A solid contact as one side sees it.
struct Collision {
    Collider* collider = nullptr;   // the other side
    glm::vec3 point{0.0f};          // where they touch (approximate between two boxes)
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other side towards this one

    GameObject& game_object() const;
    const std::string& tag() const;
};

class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_collision_exit(const Collision& /*collision*/) {}
    virtual void on_trigger_enter_2d(Collider2D& /*other*/) {}
    virtual void on_trigger_exit_2d(Collider2D& /*other*/) {}

    // The pointer went down over one of the object's colliders (2D ones checked first).
    virtual void on_pointer_press() {}
    // The pointer went up after a press that began on this object, wherever it now is.
    virtual void on_pointer_release() {}
};

}  // namespace engine
