#pragma once
// An on-screen stick. The component sits on the touch area (a UI object whose graphic takes hits);
// `knob` is moved inside `base`. A press inside the area takes the pointer: the knob follows it,
// kept within `radius` of the base's centre, until the pointer is lifted, and the axes read the
// knob's offset over the radius (canvas y up, so pushing up reads vertical > 0). Offsets shorter
// than `dead_zone` of the radius read 0.
//
// release() recentres the stick as if the finger were lifted — axes 0, touch state cleared,
// on_move_end then on_touch_up fired (always, even when it was idle) — and the drag still in
// progress no longer moves the knob; the next press does. Disabling or hiding the stick recentres
// it without events.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/screen_tree.h"

namespace engine {

class RectTransform;

class Joystick : public Component,
                 public PointerDownHandler,
                 public DragHandler,
                 public PointerUpHandler,
                 public HasShownRect {
public:
    Ref<RectTransform> base;   // empty: this object's own rect
    Ref<RectTransform> knob;   // empty: the knob stays put, only the axes move
    float radius = 0.0f;       // canvas units; 0 means half the base's shorter side
    float dead_zone = 0.1f;    // fraction of the radius

    Event<> on_move_end;     // the knob went back to the centre
    Event<> on_touch_up;     // the finger was lifted (or release() was called)

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    glm::vec2 value() const { return value_; }
    bool touched() const { return touched_; }

    void release();

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_enable() override;
    void on_disable() override;
    // Listed on the ScreenTree over its base, where a press takes the stick.
    const RectTransform* shown_rect() const override;

private:
    RectTransform* base_rect() const;
    float reach() const;
    void follow(glm::vec2 screen_point);
    void recentre();

    glm::vec2 value_{0.0f};
    bool touched_ = false;
    bool tracking_ = false;  // the current press still steers the knob
};

}  // namespace engine
