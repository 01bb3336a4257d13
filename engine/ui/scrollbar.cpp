/*
 * Maps a pointer on the track to a value in 0..1 and shows that value through the handle's
 * anchors. Presses and drags go through value_at to set_value, and set is where the value is
 * stored, the handle moved and listeners told. value_at and update_visuals are inverses: both let
 * the handle's start travel over the part of the track the handle does not cover, so they must
 * change together.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"

namespace engine {

namespace {

bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Scrollbar::set_value(float v) { set(v, true); }
void Scrollbar::set_value_without_notify(float v) { set(v, false); }

void Scrollbar::set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    // An unchanged value stops here, so a listener that writes the same value back does not set
    // off another round.
    if (v == value_) return;
    value_ = v;
    update_visuals();
    // Invoked last, so listeners find the new value and the moved handle in place.
    if (notify) on_value_changed.invoke(value_);
}

void Scrollbar::set_size(float s) {
    // Resizing keeps the value and tells no listener; NaN becomes a size of 0.
    size_ = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    update_visuals();
}

float Scrollbar::value_at(glm::vec2 screen_point) const {
    const RectTransform* rt = game_object().get_component<RectTransform>();
    if (!rt) return value_;
    const Rect r = rt->rect();
    const int axis = vertical(direction) ? 1 : 0;
    const float travel = r.size[axis] * (1.0f - size_);
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (travel <= 0.0f) return value_;
    // Half the handle is taken off to centre it on the pointer. On a 200 long track with size 0.2,
    // a pointer 100 along gives (100 - 20) / 160 = 0.5.
    const float along = rt->screen_to_local(screen_point)[axis] - r.min[axis] - r.size[axis] * size_ * 0.5f;
    const float t = std::clamp(along / travel, 0.0f, 1.0f);
    return reversed(direction) ? 1.0f - t : t;
}

void Scrollbar::on_enable() { world().service<ScreenTree>().add(*this, ScreenRole::Scrollbar); }

void Scrollbar::on_disable() {
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

void Scrollbar::on_pointer_down(const PointerEvent& e) {
    if (interactable && CanvasGroup::effective(game_object()).interactable) set_value(value_at(e.position));
}

void Scrollbar::on_drag(const PointerEvent& e) { on_pointer_down(e); }

void Scrollbar::update_visuals() {
    RectTransform* handle = handle_rect.get();
    if (!handle) return;
    const int axis = vertical(direction) ? 1 : 0;
    const float at = reversed(direction) ? 1.0f - value_ : value_;
    // Value 0.5 with size 0.2 spans 0.4 to 0.6; value 1 ends exactly at the track's end.
    const float start = at * (1.0f - size_);
    handle->anchor_min[axis] = start;
    handle->anchor_max[axis] = start + size_;
}

}  // namespace engine
