#pragma once
// What the event system tells UI components about the primary pointer, and the interfaces a
// component implements (next to Component) to hear it. Events go to the hit object's nearest
// ancestor (itself included) with an active, enabled handler of that kind.
#include <glm/glm.hpp>

#include "engine/core/handle.h"

namespace engine {

class GameObject;

struct PointerEvent {
    glm::vec2 position{0.0f};        // screen pixels, origin top-left
    glm::vec2 delta{0.0f};           // motion since the last frame
    glm::vec2 press_position{0.0f};  // where the pointer went down
    Ref<GameObject> hit;             // top-most element under the pointer (press and release only)
    Ref<GameObject> pressed;         // the object that took the pointer down
    Ref<GameObject> dragged;         // the object being dragged, once a drag began
    bool dragging = false;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void on_pointer_down(const PointerEvent& e) = 0;
};

// To the object that took the pointer down, wherever the pointer is released.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void on_pointer_up(const PointerEvent& e) = 0;
};

// Down and up on the same element, with no drag between.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void on_pointer_click(const PointerEvent& e) = 0;
};

// A drag starts on the nearest DragHandler above the pressed element, once the pointer has moved
// `EventSystem::drag_threshold` pixels while held.
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void on_begin_drag(const PointerEvent& e) = 0;
};

// Every frame the pointer moves during a drag (also the frame the drag begins).
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void on_drag(const PointerEvent& e) = 0;
};

// To the element under the pointer at release, before the dragged object's drag end.
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void on_drop(const PointerEvent& e) = 0;
};

struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void on_end_drag(const PointerEvent& e) = 0;
};

}  // namespace engine
