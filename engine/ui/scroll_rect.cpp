/*
 * Scrolls by moving the content rect under a viewport that stays put. No scroll offset is stored:
 * the position is worked out from the two screen rects on every read. Setting a position and
 * dragging both come down to a pixel shift handed to move_content, then compare the position
 * before and after to decide whether listeners hear of it.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Null when no viewport is set; the fallback to this object's own rect is in view().
const RectTransform* ScrollRect::shown_rect() const { return viewport.get(); }

void ScrollRect::on_enable() { world().service<ScreenTree>().add(*this, ScreenRole::List); }

void ScrollRect::on_disable() {
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

// Worked in screen pixels (y down), where world positions of UI objects live.

const RectTransform* ScrollRect::view() const {
    if (const RectTransform* v = viewport.get()) return v;
    return game_object().get_component<RectTransform>();
}

glm::vec2 ScrollRect::normalized_position() const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    if (!c || !v) return glm::vec2(0.0f);
    const Rect cr = c->screen_rect(), vr = v->screen_rect();
    const glm::vec2 hidden = cr.size - vr.size;
    glm::vec2 n(0.0f);
    if (hidden.x > 0.0f) n.x = (vr.min.x - cr.min.x) / hidden.x;
    // Flipped because screen y grows downwards while 1 means the top. With 200 px hidden and the
    // content's top 50 px above the viewport's, this gives 1 - 50/200 = 0.75.
    if (hidden.y > 0.0f) n.y = 1.0f - (vr.min.y - cr.min.y) / hidden.y;
    return glm::clamp(n, glm::vec2(0.0f), glm::vec2(1.0f));
}

void ScrollRect::set_normalized_position(glm::vec2 p) {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    // NaN compares false with both bounds, so the clamp below cannot be relied on to keep it out
    // of the content's position.
    if (!c || !v || std::isnan(p.x) || std::isnan(p.y)) return;
    p = glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
    const glm::vec2 before = normalized_position();
    const Rect cr = c->screen_rect(), vr = v->screen_rect();
    // Content smaller than the viewport counts as hiding nothing, so the shifts below line up its
    // left and top edges with the viewport's.
    const glm::vec2 hidden = glm::max(cr.size - vr.size, glm::vec2(0.0f));
    glm::vec2 shift(0.0f);
    if (horizontal) shift.x = (vr.min.x - p.x * hidden.x) - cr.min.x;
    // The content's wanted top minus its present one: viewport top 100, 200 px hidden and p.y 0.75
    // want the top at 100 - 0.25 * 200 = 50.
    if (vertical) shift.y = (vr.min.y - (1.0f - p.y) * hidden.y) - cr.min.y;
    move_content(shift);
    if (normalized_position() != before) on_value_changed.invoke(normalized_position());
}

void ScrollRect::move_content(glm::vec2 screen_shift) {
    RectTransform* c = content.get();
    if (!c || screen_shift == glm::vec2(0.0f)) return;
    c->sync();
    Transform& t = c->transform();
    t.set_position(t.position() + glm::vec3(screen_shift, 0.0f));
    // Callers read the screen rects again straight after this, so the new position has to be in
    // the layout by then.
    c->sync();
}

void ScrollRect::on_drag(const PointerEvent& e) {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    if (!c || !v) return;
    const Rect cr = c->screen_rect(), vr = v->screen_rect();
    glm::vec2 shift(horizontal ? e.delta.x : 0.0f, vertical ? e.delta.y : 0.0f);
    // Keep the viewport inside the content: min.c <= min.v and max.c >= max.v on each axis.
    for (int a = 0; a < 2; ++a) {
        // Skipping these axes also keeps the clamp below valid: its lower bound is under its upper
        // one just when the content is larger than the viewport.
        if (cr.size[a] <= vr.size[a]) {
            shift[a] = 0.0f;
            continue;
        }
        // Viewport 100..200 over content 50..350 allows -150..50, so a drag of 80 moves the
        // content by 50.
        shift[a] = std::clamp(shift[a], vr.max()[a] - cr.max()[a], vr.min[a] - cr.min[a]);
    }
    const glm::vec2 before = normalized_position();
    move_content(shift);
    if (normalized_position() != before) on_value_changed.invoke(normalized_position());
}

}  // namespace engine
