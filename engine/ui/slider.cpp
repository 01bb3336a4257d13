/*
 * Turns a pointer position along the slider's rect into a value in 0..1 and shows it by moving the
 * anchors of the fill and the handle. Presses and drags share one path: value_at picks the value,
 * and set stores it, updates the visuals and then notifies. Either visual may be absent, and the
 * value works the same without them.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"

namespace engine {

namespace {

// Picks the axis, while reversed() picks which end is 0. BottomToTop is not reversed, so local y
// is taken to grow upwards.
bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::set_value(float v) { set(v, true); }
void Slider::set_value_without_notify(float v) { set(v, false); }

// True when the stored value changed; NaN and a value equal to the present one after clamping
// return false and touch nothing.
bool Slider::set(float v, bool notify) {
    if (std::isnan(v)) return false;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return false;
    value_ = v;
    update_visuals();
    if (notify) on_value_changed.invoke(value_);
    return true;
}

float Slider::value_at(glm::vec2 screen_point) const {
    const RectTransform* rt = game_object().get_component<RectTransform>();
    if (!rt) return value_;
    const Rect r = rt->rect();
    const glm::vec2 local = rt->screen_to_local(screen_point);
    const int axis = vertical(direction) ? 1 : 0;
    // A rect with no length along the axis has no position to read, so the current value stands
    // and the division is avoided.
    if (r.size[axis] <= 0.0f) return value_;
    // A pointer beyond either end selects that end: 250 along a 200 long rect gives 1, or 0 once
    // reversed.
    const float t = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    return reversed(direction) ? 1.0f - t : t;
}

void Slider::on_enable() { world().service<ScreenTree>().add(*this, ScreenRole::Slider); }

void Slider::on_disable() {
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

void Slider::on_pointer_down(const PointerEvent& e) {
    if (interactable && CanvasGroup::effective(game_object()).interactable) set_value(value_at(e.position));
}

// Goes through the same interactable checks on every drag event, so a slider switched off in the
// middle of a drag stops following the pointer.
void Slider::on_drag(const PointerEvent& e) { on_pointer_down(e); }

void Slider::update_visuals() {
    const int axis = vertical(direction) ? 1 : 0;
    const bool rev = reversed(direction);
    if (RectTransform* fill = fill_rect.get()) {
        // The fill grows from the end where the value is 0. At value 0.3 it spans 0 to 0.3, or 0.7
        // to 1 when reversed; the anchors across the axis are left alone.
        fill->anchor_min[axis] = rev ? 1.0f - value_ : 0.0f;
        fill->anchor_max[axis] = rev ? 1.0f : value_;
    }
    if (RectTransform* handle = handle_rect.get()) {
        const float at = rev ? 1.0f - value_ : value_;
        // Equal anchors pin the handle to a point on this axis, so its length does not follow the
        // value.
        handle->anchor_min[axis] = at;
        handle->anchor_max[axis] = at;
    }
}

}  // namespace engine
