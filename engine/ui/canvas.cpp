#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/event_system.h"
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

float Canvas::scale_factor() const {
    if (!scale_with_screen_size) return constant_scale > 0.0f ? constant_scale : 1.0f;
    const glm::vec2 screen = screen_size();
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f)
        return 1.0f;
    const float log_w = std::log2(screen.x / reference_resolution.x);
    const float log_h = std::log2(screen.y / reference_resolution.y);
    const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
    return std::exp2(log_w + (log_h - log_w) * m);
}

bool Canvas::is_root() const {
    for (const GameObject* p = game_object().parent(); p; p = p->parent())
        if (p->get_component<Canvas>()) return false;
    return true;
}

Canvas* Canvas::root_of(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->get_component<Canvas>()) found = c;
    return found;
}

void Canvas::apply_placement() const {
    const glm::vec2 screen = screen_size();
    const float s = scale_factor();
    Transform& t = transform();
    // A half turn about x flips y (and z) without a negative scale, which re-parenting keeps intact.
    t.set_local_position({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    t.set_local_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)));
    t.set_local_scale({s, s, 1.0f});
}

}  // namespace engine
