#include "autopilot/level_choice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "autopilot/screen_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"

namespace autopilot {
namespace {

std::optional<int> number(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

engine::Rect intersect(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
           inner.max().y <= outer.max().y;
}

// The list takes the finger at `point`: nothing above it catches a drag first.
bool grabs(engine::World& world, const engine::ScrollRect& scroll, glm::vec2 point) {
    engine::GameObject* top = engine::raycast_top(world, point);
    return top && engine::handler_object<engine::DragHandler>(top) == &scroll.game_object();
}

}  // namespace

const LevelButton* LevelList::pick(std::optional<int> wanted) const {
    const LevelButton* best = nullptr;
    for (const LevelButton& b : levels) {
        if (!b.open) continue;
        if (wanted && b.level == *wanted) return &b;
        if (!best || b.level > best->level) best = &b;
    }
    return best;
}

bool LevelList::in_view(const LevelButton& b) const { return b.open && within(b.screen_rect, view); }

std::optional<LevelList> read_level_list(engine::World& world) {
    const engine::Rect screen{glm::vec2(0.0f), world.service<engine::Screen>().size};
    for (engine::ScrollRect* scroll : world.find_objects_of_type<engine::ScrollRect>()) {
        engine::RectTransform* content = scroll->content.get();
        if (!scroll->is_active_and_enabled() || !content || !content->game_object().active_in_hierarchy()) continue;
        const engine::RectTransform* view_rt =
            scroll->viewport ? scroll->viewport.get() : scroll->game_object().get_component<engine::RectTransform>();
        if (!view_rt) continue;
        LevelList list;
        list.scroll = engine::Ref<engine::ScrollRect>(scroll);
        list.view = intersect(view_rt->screen_rect(), screen);
        if (list.view.size.x <= 0.0f || list.view.size.y <= 0.0f || !grabs(world, *scroll, list.view.center())) continue;
        for (engine::Button* b : content->game_object().get_components_in_children<engine::Button>()) {
            const engine::Text* label = b->game_object().get_component_in_children<engine::Text>();
            const auto* rt = b->game_object().get_component<engine::RectTransform>();
            const auto level = label ? number(label->text) : std::nullopt;
            if (!level || !rt) continue;
            list.levels.push_back({engine::Ref<engine::Button>(b), *level,
                                   b->is_active_and_enabled() && b->is_interactable(), rt->screen_rect()});
        }
        if (!list.levels.empty()) return list;
    }
    return std::nullopt;
}

bool LevelChoice::applies(engine::World& world) { return swiping_ || read_level_list(world).has_value(); }

void LevelChoice::act(Context& c) {
    if (swiping_) {
        const glm::vec2 at = c.hand.position();
        const glm::vec2 left = swipe_to_ - at;
        const float step = swipe_speed_ * c.dt;
        if (glm::length(left) <= step) {
            c.hand.move(swipe_to_);
            c.hand.release();
            swiping_ = false;
            wait_ = 0.2f;  // the list settles before it is read again
        } else {
            c.hand.move(at + left / glm::length(left) * step);
        }
        return;
    }
    const auto list = read_level_list(c.world);
    if (!list) return;
    if ((wait_ -= c.dt) > 0.0f) return;

    const LevelButton* target = list->pick(c.wishes.level);
    if (!target) return;  // nothing open (yet): keep looking
    if (c.wishes.level && target->level != *c.wishes.level && warned_about_ != *c.wishes.level) {
        warned_about_ = *c.wishes.level;
        engine::log_error("autopilot: level " + std::to_string(*c.wishes.level) +
                          " is not open; playing level " + std::to_string(target->level));
    }
    if (picked_ == target->level) {
        const auto buttons = visible_buttons(c.world);
        if (const engine::ButtonOnScreen* start = button_labelled(buttons, "Start")) {
            c.hand.tap(start->center);
            wait_ = look_seconds;
            return;
        }
    }
    if (!list->in_view(*target)) {
        swipe(c, *list, *target);
        return;
    }
    const auto buttons = visible_buttons(c.world);
    const auto hit = std::find_if(buttons.begin(), buttons.end(), [&](const engine::ButtonOnScreen& b) {
        return b.reachable && b.button.get() == target->button.get();
    });
    if (hit == buttons.end()) return;
    c.hand.tap(hit->center);
    picked_ = target->level;
    wait_ = look_seconds;
}

// Drags the list sideways (or up and down) by the distance that brings the button to the middle of
// the view, at most most of the view's width a swipe, starting from a point the list takes.
void LevelChoice::swipe(Context& c, const LevelList& list, const LevelButton& target) {
    glm::vec2 shift = list.view.center() - target.screen_rect.center();
    const engine::ScrollRect* scroll = list.scroll.get();
    if (!scroll) return;
    if (!scroll->horizontal) shift.x = 0.0f;
    if (!scroll->vertical) shift.y = 0.0f;
    const glm::vec2 reach = list.view.size * 0.4f;
    shift = glm::clamp(shift, -reach, reach);
    if (glm::length(shift) < 1.0f) return;
    // Start on the side the finger moves away from, so the whole swipe stays on the list.
    const glm::vec2 from = list.view.center() - shift * 0.5f;
    if (!grabs(c.world, *scroll, from)) return;
    c.hand.press(from);
    swipe_to_ = from + shift;
    swipe_speed_ = glm::length(shift) / std::max(swipe_seconds, 1e-3f);
    swiping_ = true;
}

void LevelChoice::stop(Context& c) {
    if (swiping_) c.hand.release();
    swiping_ = false;
    picked_ = 0;
    wait_ = 0.0f;
}

}  // namespace autopilot
