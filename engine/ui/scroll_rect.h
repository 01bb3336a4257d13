#pragma once
// A viewport over a larger content rect. The normalized position says which part shows: x 0 the
// left edge, 1 the right edge; y 0 the bottom, 1 the top. Dragging moves the content with the
// pointer, kept within its bounds. Content smaller than the viewport reads as position 0.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/screen_tree.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public HasShownRect {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rect
    bool horizontal = true;
    bool vertical = true;
    Event<glm::vec2> on_value_changed;

    glm::vec2 normalized_position() const;
    void set_normalized_position(glm::vec2 p);  // each clamped to 0..1
    void set_horizontal_normalized_position(float x) { set_normalized_position({x, normalized_position().y}); }
    void set_vertical_normalized_position(float y) { set_normalized_position({normalized_position().x, y}); }

    // Listed on the ScreenTree as a list over its viewport.
    void on_enable() override;
    void on_disable() override;
    const RectTransform* shown_rect() const override;

    void on_begin_drag(const PointerEvent&) override {}
    void on_drag(const PointerEvent& e) override;

private:
    const RectTransform* view() const;
    void move_content(glm::vec2 screen_shift);
};

}  // namespace engine
