/*
 * Turns a press and its drags into a two-axis value and moves the knob to match. Pointer events
 * lead to follow, which does the geometry in the base's local space; release and on_disable lead
 * to recentre. tracking_ decides whether drags still count, so code can end a press before the
 * finger lifts.
 */
#include "engine/character/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Joystick::base_rect() const {
    if (RectTransform* b = base.get()) return b;
    return game_object().get_component<RectTransform>();
}

float Joystick::reach() const {
    if (radius > 0.0f) return radius;
    const RectTransform* b = base_rect();
    return b ? 0.5f * std::min(b->size().x, b->size().y) : 0.0f;
}

// State is cleared before the events fire, so handlers already read zero axes and an untouched
// stick.
void Joystick::release() {
    tracking_ = false;
    touched_ = false;
    recentre();
    on_move_end.invoke();
    on_touch_up.invoke();
}

void Joystick::on_pointer_down(const PointerEvent& e) {
    touched_ = true;
    tracking_ = true;
    follow(e.position);
}

void Joystick::on_drag(const PointerEvent& e) {
    if (tracking_) follow(e.position);
}

void Joystick::on_pointer_up(const PointerEvent&) {
    if (!tracking_) return;  // already released by code: its events have fired
    release();
}

const RectTransform* Joystick::shown_rect() const { return base.get(); }

void Joystick::on_enable() { world().service<ScreenTree>().add(*this, ScreenRole::Stick); }

void Joystick::on_disable() {
    tracking_ = false;
    touched_ = false;
    recentre();
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

void Joystick::follow(glm::vec2 screen_point) {
    RectTransform* b = base_rect();
    const float r = reach();
    // Written as !(r > 0) so that a NaN radius is refused along with zero, before the divisions
    // below.
    if (!b || !(r > 0.0f) || !std::isfinite(screen_point.x) || !std::isfinite(screen_point.y)) return;
    const glm::vec2 centre = b->rect().center();
    glm::vec2 offset = b->screen_to_local(screen_point) - centre;
    const float len = glm::length(offset);
    // With radius 50, an offset of (60, 80) has length 100 and shrinks to (30, 40), which reads as
    // (0.6, 0.8).
    if (len > r) offset *= r / len;
    if (RectTransform* k = knob.get()) k->set_screen_position(b->local_to_screen(centre + offset));
    const glm::vec2 v = glm::clamp(offset / r, glm::vec2(-1.0f), glm::vec2(1.0f));
    // Only the value is zeroed in the dead zone; the knob has already moved with the finger.
    value_ = glm::length(v) < dead_zone ? glm::vec2(0.0f) : v;
}

void Joystick::recentre() {
    value_ = glm::vec2(0.0f);
    RectTransform* b = base_rect();
    RectTransform* k = knob.get();
    if (b && k && !b->destroyed() && !k->destroyed()) k->set_screen_position(b->local_to_screen(b->rect().center()));
}

}  // namespace engine
