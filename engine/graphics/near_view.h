#pragma once
// Keeps a camera's near view clear of passers-by: while a camera whose object carries a
// ClearNearView is closer than `radius` to the body of an object marked HideNearCamera (the upright
// segment from the object's origin up `height`), that object's meshes are not drawn, so a child
// running past through the camera's place never fills the screen with the back of a head. They are
// drawn again as soon as the camera is farther, when either component is switched off, and when
// the camera's view is switched off. The marked object moves, collides and is seen by the screen
// tree as ever; only its drawing is held back. Meant for the people walking about a scene, not the
// camera's own target.
//
// The check runs in the camera's late_update, after components added before it on the camera's
// object (put it after the one that moves the camera), over the marked objects that are enabled.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

class MeshRenderer;

class HideNearCamera : public Component {
public:
    float radius = 0.9f;   // metres from the body's segment
    float height = 1.6f;   // metres up from the object's origin

    bool hidden() const { return hidden_; }
    // Hides or shows the meshes below the object; shows only what it hid.
    void set_hidden(bool hidden);

    void on_enable() override;
    void on_disable() override;

private:
    bool hidden_ = false;
    std::vector<Ref<MeshRenderer>> held_;  // the meshes it switched off
};

class ClearNearView : public Component {
public:
    void late_update() override;
    void on_disable() override;
};

// The marked objects now enabled, in the order they were enabled.
class NearViewList : public Service {
public:
    std::vector<HideNearCamera*> marked;
};

}  // namespace engine
