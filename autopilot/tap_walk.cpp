#include "autopilot/tap_walk.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "autopilot/school_walk.h"
#include "autopilot/screen_reader.h"
#include "engine/core/screen.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

using engine::ScreenNode;
using engine::ScreenRole;

namespace {

// The ground aside, towards the edge pointer: a stride or two from the child, in screen heights.
constexpr float kAsideX = 0.22f;
constexpr float kAsideY = 0.72f;
// A dot nearer the child's feet on screen than this, in the child's height there, is a step away.
constexpr float kNearDot = 1.0f;

bool free_for_tap(engine::ScreenTree& screen, glm::vec2 point) { return !screen.touched_at(point); }

}  // namespace

bool TapWalk::applies(Context& c) {
    // The school's walk is on: its HUD (the stick) and the guide show.
    return shown_stick(c.screen) && (guidance_arrow(c.screen) || c.screen.first(ScreenRole::Guide, "trail") ||
                                     c.screen.first(ScreenRole::Guide, "edge_pointer"));
}

bool TapWalk::tap(Context& c) {
    std::vector<glm::vec2> points;  // what it could tap, best first
    const ScreenNode* marker = c.screen.first(ScreenRole::Marker, "destination");
    if (marker) points.push_back(marker->center());
    std::vector<std::pair<int, glm::vec2>> dots;
    for (const ScreenNode* dot : c.screen.all(ScreenRole::Guide, "trail"))
        if (const std::optional<int> n = number(dot->label)) dots.emplace_back(*n, dot->center());
    std::sort(dots.begin(), dots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The farthest dot, then ever nearer ones as taps lead nowhere; dots a step or so from the child
    // on screen only after the arrow, which walks all the way.
    const ScreenNode* child = c.screen.first(ScreenRole::Character, "player");
    const auto far_from_child = [&](glm::vec2 p) {
        return !child || glm::length(p - glm::vec2(child->center().x, child->rect.max().y)) > kNearDot * child->rect.size.y;
    };
    std::vector<glm::vec2> near;
    for (std::size_t i = 0; i < dots.size(); i += std::max<std::size_t>(1, dots.size() / 4))
        (far_from_child(dots[i].second) ? points : near).push_back(dots[i].second);
    if (const ScreenNode* arrow = c.screen.first(ScreenRole::Guide, "arrow")) points.push_back(arrow->center());
    points.insert(points.end(), near.begin(), near.end());
    if (const ScreenNode* edge = c.screen.first(ScreenRole::Guide, "edge_pointer")) {
        const glm::vec2 size = c.world.service<engine::Screen>().size;
        const float x = edge->label == "left" ? kAsideX : 1.0f - kAsideX;
        points.push_back(glm::vec2(x, kAsideY) * size);
    }
    std::erase_if(points, [&](glm::vec2 p) { return !free_for_tap(c.screen, p); });
    if (points.empty()) return false;
    c.hand.tap(points[static_cast<std::size_t>(misses_) % points.size()]);
    ++taps_;
    marker_tapped_ = marker_tapped_ || (marker && misses_ == 0);
    rest_ = tap_rest_seconds;
    return true;
}

void TapWalk::act(Context& c) {
    const float dt = c.world.time().delta;  // game time: a paused game is not a child standing still
    Headway::Landmarks& seen = headway.seen();
    Headway::add_signs_and_markers(c.screen, seen);
    for (const ScreenNode* dot : c.screen.all(ScreenRole::Guide, "trail")) seen.emplace_back(dot->object.get(), dot->center());
    headway.watch(dt, c.random);
    if ((rest_ -= dt) > 0.0f) return;

    const bool marker_seen = c.screen.first(ScreenRole::Marker, "destination") != nullptr;
    if (!tapped_ || (marker_seen && !marker_tapped_)) {
        misses_ = 0;
    } else if (headway.still() < still_seconds) {
        if (headway.still() == 0.0f) walked_ = true;
        return;
    } else {
        // Stood still: at the end of a walk, the best again; after a tap that led nowhere, the next.
        misses_ = walked_ ? 0 : misses_ + 1;
    }
    if (tap(c)) {
        tapped_ = true;
        walked_ = false;
        headway.reset();
    }
}

void TapWalk::stop(Context&) {
    tapped_ = marker_tapped_ = walked_ = false;
    misses_ = 0;
    rest_ = 0.0f;
    headway.reset();
}

}  // namespace autopilot
