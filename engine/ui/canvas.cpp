/*
 * Works out where a canvas lies on screen and how many pixels one of its units takes.
 * layout_rect() gives the area, scale_for_layout() turns its size into a scale, and
 * apply_placement() writes both into the Transform. Enabling and disabling keep the canvas list
 * and the screen tree in step. The scale is cached in mutable members, so even const calls may
 * write to the object.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/reserved_area.h"
#include "engine/ui/screen_tree.h"

namespace engine {

void Canvas::awake() { world().service<EventSystem>(); }

void Canvas::on_enable() {
    world().service<CanvasList>().add(*this);
    world().service<ScreenTree>().add_canvas(*this);
}

void Canvas::on_disable() {
    if (CanvasList* list = world().find_service<CanvasList>()) list->remove(*this);
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

glm::vec2 Canvas::screen_size() const { return world().service<Screen>().size; }

Rect Canvas::layout_rect() const {
    const glm::vec2 screen = screen_size();
    if (!keeps_clear) return {{0.0f, 0.0f}, screen};
    const ReservedArea* area = world().find_service<ReservedArea>();
    if (!area) return {{0.0f, 0.0f}, screen};
    return area->safe_rect(screen);
}

namespace {

template <class T>
bool same_bits(const T& a, const T& b) {
    // Compares bytes, so T must have no padding. 0.0 and -0.0 count as different, which costs no
    // more than a repeated computation or write.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

float scale_for(glm::vec2 screen, glm::vec2 reference, float match, bool expand) {
    // A scale of 1 for degenerate sizes keeps the divisions and logarithms here, and the division
    // in size(), finite.
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    if (expand) return std::min(screen.x / reference.x, screen.y / reference.y);
    const float log_w = std::log2(screen.x / reference.x);
    const float log_h = std::log2(screen.y / reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blends in log space, so doubling and halving weigh the same. For 2560x720 against 1280x720
    // the logs are 1 and 0: match 0.5 gives 2^0.5, about 1.41, while expand would give 1.
    return std::exp2(log_w + (log_h - log_w) * m);
}

}  // namespace

float Canvas::scale_factor() const { return scale_for_layout(layout_rect().size); }

glm::vec2 Canvas::size() const {
    const Rect r = layout_rect();
    return r.size / scale_for_layout(r.size);
}

float Canvas::scale_for_layout(glm::vec2 layout_size) const {
    if (!scale_with_screen_size) return constant_scale > 0.0f ? constant_scale : 1.0f;
    // The logarithms are the costly part of a layout sync, and the screen rarely changes.
    const ScaleInputs inputs{layout_size, reference_resolution, match_width_or_height};
    // expand is compared separately because a bool inside ScaleInputs would bring padding bytes
    // into the comparison.
    if (!scale_kept_ || expand != expand_kept_ || !same_bits(inputs, scale_inputs_)) {
        scale_ = scale_for(inputs.screen, inputs.reference, inputs.match, expand);
        scale_inputs_ = inputs;
        expand_kept_ = expand;
        scale_kept_ = true;
    }
    return scale_;
}

bool Canvas::is_root() const {
    for (const GameObject* p = game_object().parent(); p; p = p->parent())
        if (p->get_component<Canvas>()) return false;
    return true;
}

Canvas* Canvas::root_of(const GameObject& object) {
    Canvas* found = nullptr;
    // Walks on to the top instead of stopping at the first hit, so the outermost canvas wins.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->get_component<Canvas>()) found = c;
    return found;
}

void Canvas::apply_placement() const {
    const Rect r = layout_rect();
    const float s = scale_for_layout(r.size);
    Transform& t = transform();
    // A half turn about x flips y (and z) without a negative scale, which re-parenting keeps intact.
    static const glm::quat flip = glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    static const glm::quat flip_stored = glm::normalize(flip);  // as set_local_rotation keeps it
    // Canvas units start from the centre of the rect: at 1280x720 and scale 1 the origin sits at
    // pixel (640, 360), and the canvas point (0, 100) lands at (640, 260).
    const glm::vec3 position{r.center(), 0.0f};
    const glm::vec3 scale{s, s, 1.0f};
    // Written only where they differ, so what is kept from the world placement below stays.
    if (!same_bits(t.local_position(), position)) t.set_local_position(position);
    if (!same_bits(t.local_rotation(), flip_stored)) t.set_local_rotation(flip);
    if (!same_bits(t.local_scale(), scale)) t.set_local_scale(scale);
}

}  // namespace engine
