#pragma once
// A scroll position between 0 and 1 with a handle `size` long (a fraction of the track). Pressing
// or dragging on the track puts the handle's centre under the pointer.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/slider.h"

namespace engine {

class RectTransform;

class Scrollbar : public Component, public PointerDownHandler, public DragHandler {
public:
    bool interactable = true;
    SliderDirection direction = SliderDirection::BottomToTop;
    Ref<RectTransform> handle_rect;
    Event<float> on_value_changed;  // only when the value actually changes

    float value() const { return value_; }
    void set_value(float v);  // clamped to 0..1; NaN is ignored
    void set_value_without_notify(float v);
    float size() const { return size_; }
    void set_size(float s);   // clamped to 0..1
    float value_at(glm::vec2 screen_point) const;

    void awake() override { update_visuals(); }
    void on_enable() override;
    void on_disable() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    void set(float v, bool notify);
    void update_visuals();

    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
