/*
 * Tells a moving view from a stuck one by comparing landmarks with those of the last headway, and
 * bends the push while a sidestep lasts.
 */
#include "autopilot/headway.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

void Headway::add_signs_and_markers(engine::ScreenTree& screen, Landmarks& out) {
    for (const engine::ScreenNode& n : screen.nodes())
        if (n.in_world && (n.role == engine::ScreenRole::Sign || n.role == engine::ScreenRole::Marker))
            out.emplace_back(n.object.get(), n.center());
}

bool Headway::made_headway() const {
    if (now_.size() != landmarks_.size()) return true;
    for (std::size_t i = 0; i < now_.size(); ++i) {
        if (now_[i].first != landmarks_[i].first) return true;
        if (glm::length(now_[i].second - landmarks_[i].second) > stuck_pixels) return true;
    }
    return false;
}

void Headway::watch(float dt, engine::Random& random) {
    // made_headway compares index by index, so both lists must be in the same order, whatever
    // order the screen gave.
    std::sort(now_.begin(), now_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (made_headway()) {
        // The reference changes only on headway, so slow movement adds up across frames until it
        // passes stuck_pixels.
        landmarks_.swap(now_);
        still_ = 0.0f;
    } else if ((still_ += dt) >= stuck_seconds) {
        wiggle_ = wiggle_seconds;
        side_ = random.value() < 0.5f ? -1.0f : 1.0f;
        still_ = 0.0f;
    }
}

glm::vec2 Headway::steer(glm::vec2 axes, float dt) {
    if (wiggle_ <= 0.0f) return axes;
    wiggle_ -= dt;
    // With side 1, a push of (0, 1) becomes (1, -0.3) before normalizing: sideways and a little
    // back.
    return glm::normalize(glm::vec2(axes.y, -axes.x) * side_ - axes * 0.3f);
}

void Headway::reset() {
    landmarks_.clear();
    still_ = wiggle_ = 0.0f;
}

}  // namespace autopilot
