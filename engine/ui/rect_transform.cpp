/*
 * Works out a UI object's rectangle on demand and mirrors it into the object's Transform.
 * Accessors that depend on the layout first call sync, which climbs to the topmost ancestor it
 * needs and settles each rect on the way back down. The results stay in mutable members, so even
 * const getters may move the Transform. Conversions to and from the screen then go through the
 * Transform's matrices, which hold the right place only after that sync.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Canvas* root_canvas_on(const GameObject& o) {
    Canvas* c = o.get_component<Canvas>();
    return c && c->is_root() ? c : nullptr;
}

// Equal bits, not equal values: a zero's sign or a NaN counts as a change only when the bits differ,
// which is exactly when computing again could give other bits.
template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// A parent's RectTransform wins over its Canvas, since its own sync also handles a root canvas. A
// root canvas without one gives a rect centred on its origin. Any other parent, or none, gives an
// empty frame, so size_delta alone decides the size.
RectTransform::Frame RectTransform::parent_frame(bool parent_synced) const {
    const GameObject* p = game_object().parent();
    if (!p) return {};
    if (const RectTransform* rt = p->get_component<RectTransform>()) {
        if (!parent_synced) rt->sync(false);
        return {rt->rect_min_, rt->size_};
    }
    if (const Canvas* c = root_canvas_on(*p)) {
        c->apply_placement();
        const glm::vec2 s = c->size();
        return {-0.5f * s, s};
    }
    return {};
}

RectTransform::Frame RectTransform::screen_in_parent() const {
    const Transform* parent = transform().parent();
    const Canvas* c = canvas();
    if (!parent || !c) return {};
    const glm::vec2 screen = c->screen_size();
    const glm::vec2 a(parent->inverse_transform_point({0.0f, 0.0f, 0.0f}));
    const glm::vec2 b(parent->inverse_transform_point({screen, 0.0f}));
    // The y axis turns over between screen and canvas, so the two corners are sorted again with
    // min and abs.
    return {glm::min(a, b), glm::abs(b - a)};
}

void RectTransform::sync(bool parent_synced) const {
    Transform& t = transform();
    if (const Canvas* c = root_canvas_on(game_object())) {
        c->apply_placement();
        size_ = c->size();
        rect_min_ = -0.5f * size_;
        written_ = t.local_position();
        placed_ = true;
        // The cached inputs describe a layout below a parent, so they must not be matched if this
        // object later stops being a root canvas.
        kept_ = false;
        return;
    }
    const Frame parent = parent_frame(parent_synced);
    // This comes after parent_frame, which places the parent whose inverse is used here.
    const Frame screen = bleeds.any() ? screen_in_parent() : Frame{};
    const Inputs inputs{anchor_min, anchor_max, pivot, size_delta, parent.min, parent.size, screen.min, screen.size, bleeds};
    // The whole struct is compared as raw bytes, so a new field that brought in padding could
    // spoil matches. The anchored position is not among the inputs, so whoever changes it must
    // clear kept_.
    if (kept_ && same_bits(inputs, inputs_) && same_bits(t.local_position(), written_)) return;
    size_ = parent.size * (anchor_max - anchor_min) + size_delta;
    rect_min_ = -pivot * size_;
    // With parent min -200, parent size 400, anchors 0 and 1, pivot 0.5 and size_delta -20, the
    // size is 380, rect_min_ is -190 and the reference is 0.
    const glm::vec2 reference = parent.min + parent.size * (anchor_min + (anchor_max - anchor_min) * pivot);
    glm::vec3 local = t.local_position();
    // A position other than the one last written was set from outside. With reference 50 and 60
    // written, a move to 75 turns the anchored position from 10 into 25. Before the first
    // placement there is nothing to compare with, so the Transform's position is ignored.
    if (placed_ && local != written_) anchored_ = glm::vec2(local) - reference;
    local.x = reference.x + anchored_.x;
    local.y = reference.y + anchored_.y;
    if (!same_bits(local, t.local_position())) t.set_local_position(local);
    if (bleeds.any()) {
        // The pivot stays where the layout put it; only the rect's sides move.
        const glm::vec2 at(local);
        // With the pivot at 10, rect_min_ -50 and size 100, the sides are -40 and 60. Bleeding
        // left to a screen edge at -300 gives rect_min_ -310 and size 360.
        glm::vec2 lo = at + rect_min_, hi = lo + size_;
        const glm::vec2 screen_max = screen.min + screen.size;
        if (bleeds.left) lo.x = screen.min.x;
        if (bleeds.right) hi.x = screen_max.x;
        if (bleeds.bottom) lo.y = screen.min.y;
        if (bleeds.top) hi.y = screen_max.y;
        rect_min_ = lo - at;
        size_ = hi - lo;
    }
    written_ = local;
    placed_ = true;
    inputs_ = inputs;
    kept_ = true;
}

glm::vec2 RectTransform::anchored_position() const {
    sync();
    return anchored_;
}

void RectTransform::set_anchored_position(glm::vec2 p) {
    // Adopts any pending outside move first; otherwise the sync below would take that move for the
    // new value and overwrite p. It also settles the ancestors, which lets that sync skip them.
    sync();
    anchored_ = p;
    kept_ = false;
    sync(true);
}

void RectTransform::fill_parent() {
    anchor_min = glm::vec2(0.0f);
    anchor_max = glm::vec2(1.0f);
    size_delta = glm::vec2(0.0f);
    set_anchored_position(glm::vec2(0.0f));
}

void RectTransform::set_size(glm::vec2 size) {
    const Frame parent = parent_frame(false);
    // For a size of 300 in a parent of 400 with anchors 0.25 and 0.75, size_delta becomes 100.
    size_delta = size - parent.size * (anchor_max - anchor_min);
    sync(true);
}

glm::vec2 RectTransform::size() const {
    sync();
    return size_;
}

Rect RectTransform::rect() const {
    sync();
    return {rect_min_, size_};
}

Rect RectTransform::screen_rect() const {
    const Rect r = rect();
    const glm::mat4 m = transform().local_to_world();
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 4; ++i) {
        // The two bits of i pick the corner: 0 is (0,0), 1 is (1,0), 2 is (0,1) and 3 is (1,1).
        const glm::vec2 corner = r.min + r.size * glm::vec2(static_cast<float>(i & 1), static_cast<float>(i >> 1));
        const glm::vec2 p(m * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

ScreenFrame RectTransform::screen_frame() const {
    const Rect r = rect();
    const glm::mat4 m = transform().local_to_world();
    // Canvas units run y up: the upper-left corner is (min.x, max.y).
    auto at = [&m](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); };
    const glm::vec2 top_left = at({r.min.x, r.max().y});
    return {top_left, at(r.max()) - top_left, at(r.min) - top_left};
}

bool RectTransform::contains_screen_point(glm::vec2 screen_point) const {
    const Rect r = rect();
    const glm::vec2 local = screen_to_local(screen_point);
    return r.contains(local);
}

glm::vec2 RectTransform::screen_to_local(glm::vec2 screen_point) const {
    sync();
    return glm::vec2(transform().inverse_transform_point({screen_point, transform().position().z}));
}

glm::vec2 RectTransform::local_to_screen(glm::vec2 local_point) const {
    sync();
    return glm::vec2(transform().transform_point({local_point, 0.0f}));
}

glm::vec2 RectTransform::screen_position() const { return local_to_screen(glm::vec2(0.0f)); }

void RectTransform::set_screen_position(glm::vec2 screen_point) { set_anchored_position(screen_to_anchored_position(screen_point)); }

glm::vec2 RectTransform::screen_to_anchored_position(glm::vec2 screen_point) const {
    sync();
    const Transform* parent = transform().parent();
    glm::vec2 in_parent = screen_point;
    if (parent) in_parent = glm::vec2(parent->inverse_transform_point({screen_point, transform().position().z}));
    // anchored = pivot place - reference, and the pivot place is the Transform's local position.
    return anchored_ + in_parent - glm::vec2(transform().local_position());
}

Canvas* RectTransform::canvas() const { return Canvas::root_of(game_object()); }

}  // namespace engine
