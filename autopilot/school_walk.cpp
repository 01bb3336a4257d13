#include "autopilot/school_walk.h"

#include <algorithm>

#include "autopilot/screen_reader.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

using engine::ScreenNode;
using engine::ScreenRole;

const ScreenNode* guidance_arrow(engine::ScreenTree& screen) {
    const ScreenNode* arrow = screen.first(ScreenRole::Guide, "arrow");
    return arrow && arrow->pointing != glm::vec2(0.0f) ? arrow : nullptr;
}

bool SchoolWalk::applies(Context& c) { return shown_stick(c.screen) && guidance_arrow(c.screen); }

bool SchoolWalk::made_headway(const Landmarks& now) const {
    if (now.size() != landmarks_.size()) return true;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].first != landmarks_[i].first) return true;
        if (glm::length(now[i].second - landmarks_[i].second) > stuck_pixels) return true;
    }
    return false;
}

void SchoolWalk::act(Context& c) {
    const ScreenNode* stick = shown_stick(c.screen);
    const ScreenNode* arrow = guidance_arrow(c.screen);
    if (!stick || !arrow) return;
    const StickPlace place = stick_place(*stick);
    if (!c.hand.held()) {
        c.hand.press(place.centre);
        landmarks_.clear();
        still_ = wiggle_ = 0.0f;
        return;
    }

    now_.clear();
    for (const ScreenNode& n : c.screen.nodes())
        if (n.in_world && (n.role == ScreenRole::Sign || n.role == ScreenRole::Marker))
            now_.emplace_back(n.object.get(), n.center());
    std::sort(now_.begin(), now_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const float dt = c.world.time().delta;  // game time: a paused game is not a stuck child
    if (made_headway(now_)) {
        landmarks_.swap(now_);
        still_ = 0.0f;
    } else if ((still_ += dt) >= stuck_seconds) {
        wiggle_ = wiggle_seconds;
        side_ = c.random.value() < 0.5f ? -1.0f : 1.0f;
        still_ = 0.0f;
    }

    // Axes: x to the right of the view, y away from the viewer, as the arrow's pointing is.
    glm::vec2 axes = arrow->pointing;
    if (wiggle_ > 0.0f) {
        wiggle_ -= dt;
        axes = glm::normalize(glm::vec2(axes.y, -axes.x) * side_ - axes * 0.3f);
    }
    const glm::vec2 point = place.point_for(axes);
    if (glm::length(point - c.hand.position()) > 0.5f) c.hand.move(point);
}

void SchoolWalk::stop(Context& c) {
    c.hand.release();
    landmarks_.clear();
}

}  // namespace autopilot
