#pragma once
// A value between 0 and 1 set by pressing or dragging along the slider's rect. The fill rect
// stretches from the start to the value and the handle sits at the value (both by anchors).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerDownHandler, public DragHandler {
public:
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_rect;
    Ref<RectTransform> handle_rect;
    Event<float> on_value_changed;  // only when the value actually changes

    float value() const { return value_; }
    void set_value(float v);                  // clamped to 0..1; NaN is ignored
    void set_value_without_notify(float v);
    // The value a pointer at this screen point selects.
    float value_at(glm::vec2 screen_point) const;

    void awake() override { update_visuals(); }
    void on_enable() override;
    void on_disable() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    bool set(float v, bool notify);
    void update_visuals();

    float value_ = 0.0f;
};

}  // namespace engine
