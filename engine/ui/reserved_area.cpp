#include "engine/ui/reserved_area.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"

namespace engine {

int ReservedArea::add_source(std::function<void(std::vector<Rect>&)> list) {
    sources_.push_back({next_id_, std::move(list)});
    return next_id_++;
}

void ReservedArea::remove_source(int id) {
    std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

// Layouts ask many times a frame: the list is kept in one buffer rather than made anew.
const std::vector<Rect>& ReservedArea::reserved() const {
    scratch_.clear();
    for (const Source& s : sources_) s.list(scratch_);
    return scratch_;
}

Rect ReservedArea::safe_rect(glm::vec2 screen) const {
    Rect safe{{0.0f, 0.0f}, screen};
    if (sources_.empty()) return safe;
    for (const Rect& r : reserved()) safe = cut(safe, r);
    return safe;
}

Rect ReservedArea::cut(Rect safe, Rect reserved, float margin) {
    const glm::vec2 lo = reserved.min - margin, hi = reserved.max() + margin;
    const glm::vec2 s_lo = safe.min, s_hi = safe.max();
    if (!(lo.x < s_hi.x && s_lo.x < hi.x && lo.y < s_hi.y && s_lo.y < hi.y)) return safe;
    // What is left beside the grown rect on each side; the widest of the four wins.
    const std::array<Rect, 4> sides{{
        {s_lo, {std::max(0.0f, lo.x - s_lo.x), safe.size.y}},                       // left of it
        {{hi.x, s_lo.y}, {std::max(0.0f, s_hi.x - hi.x), safe.size.y}},              // right of it
        {s_lo, {safe.size.x, std::max(0.0f, lo.y - s_lo.y)}},                       // above it
        {{s_lo.x, hi.y}, {safe.size.x, std::max(0.0f, s_hi.y - hi.y)}},              // below it
    }};
    const Rect* best = &sides[0];
    for (const Rect& r : sides)
        if (r.size.x * r.size.y > best->size.x * best->size.y) best = &r;
    if (best->size.x <= 0.0f || best->size.y <= 0.0f) return {safe.center(), {0.0f, 0.0f}};
    return *best;
}

void AdFreeScreen::on_enable() { ++world().service<ReservedArea>().barring_; }

void AdFreeScreen::on_disable() {
    if (ReservedArea* area = world().find_service<ReservedArea>()) --area->barring_;
}

}  // namespace engine
