/*
 * Goes over the screen nodes twice: first to gather the nodes tagged as ads, then to measure the
 * touchable controls against them. A control that comes too near goes to game::record with its gap
 * in whole pixels. The scene name and the set of noted pairs outlive the call, so one object has
 * to serve the whole run.
 */
#include "app/ad_clearance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/ui/reserved_area.h"
#include "engine/ui/screen_tree.h"
#include "game/core/transcript.h"

namespace app {

namespace {

bool is_control(engine::ScreenRole role) {
    using R = engine::ScreenRole;
    switch (role) {
        case R::Button: case R::Stick: case R::Slider: case R::Scrollbar: case R::Dial: case R::Card:
        case R::Piece: case R::Slot: case R::Balloon: return true;
        default: return false;
    }
}

// Half a pixel for the rounding of layouts that sit exactly at the margin.
constexpr float gap_slack_px = 0.5f;

}  // namespace

float rect_gap(const engine::Rect& a, const engine::Rect& b) {
    // A negative dx or dy is an overlap on that axis. When both are negative the larger is the
    // shallower one: -30 and -8 give -8. Otherwise a negative counts as 0, and rects 3 apart
    // across and 4 down are 5 apart.
    const float dx = std::max(a.min.x - b.max().x, b.min.x - a.max().x);
    const float dy = std::max(a.min.y - b.max().y, b.min.y - a.max().y);
    if (dx < 0.0f && dy < 0.0f) return std::max(dx, dy);
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
}

void AdClearanceCheck::step(engine::World& world) {
    const std::vector<engine::ScreenNode>& nodes = world.service<engine::ScreenTree>().nodes();
    std::vector<const engine::ScreenNode*> ads;
    for (const engine::ScreenNode& n : nodes)
        if (n.tag == "ad") ads.push_back(&n);
    if (ads.empty()) return;
    const std::string scene = world.scenes().active_name();
    if (scene != scene_) {
        scene_ = scene;
        noted_.clear();
    }
    for (const engine::ScreenNode& n : nodes) {
        if (n.in_world || !n.reachable || !is_control(n.role) || n.tag == "ad close") continue;
        for (const engine::ScreenNode* ad : ads) {
            const float gap = rect_gap(n.rect, ad->rect);
            if (gap + gap_slack_px >= engine::ReservedArea::margin_px) continue;
            // insert gives false for a key already held, which keeps a lasting overlap from being
            // recorded at each frame.
            if (!noted_.insert(n.label + '\n' + n.tag + '\n' + ad->label).second) continue;
            game::record(world, "ad_clearance",
                         {{"control", n.label.empty() ? n.tag : n.label},
                          {"role", std::string(engine::to_string(n.role))},
                          {"ad", ad->label},
                          {"gap", static_cast<double>(std::round(gap))}});
        }
    }
}

}  // namespace app
