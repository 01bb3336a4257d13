/*
 * Rubs the drawing in sweeps: act() plans a zigzag of waypoints and presses on the first, then
 * later calls drag along them and lift the finger at the end for a rest. Whether the hand is held
 * tells the two phases apart. stop() zeroes the rest, so the next start rubs at once.
 */
#include "autopilot/scratch_player.h"

#include <algorithm>

#include "engine/ui/screen_tree.h"

namespace autopilot {
namespace {

const engine::ScreenNode* drawing(engine::ScreenTree& screen) {
    const engine::ScreenNode* n = screen.first(engine::ScreenRole::Image, "scratch");
    if (!n || !n->enabled || !n->reachable || n->rect.size.x <= 0.0f || n->rect.size.y <= 0.0f) return nullptr;
    return n;
}

}  // namespace

bool ScratchPlayer::applies(Context& c) { return drawing(c.screen) != nullptr; }

void ScratchPlayer::plan(Context& c, const engine::Rect& rect) {
    path_.clear();
    next_ = 0;
    speed_ = c.random.range(min_speed, max_speed);
    // Every other sweep shifts its rows by half a gap, onto what the last one may have missed.
    const float gap = rect.size.y / float(std::max(rows, 1));
    // With a height of 900 and 9 rows the gap is 100: even sweeps rub at 50, 150 up to 850, odd
    // ones at 100, 200 and so on, the last held above the bottom edge by the inset.
    const float shift = sweeps_ % 2 == 0 ? 0.5f : 1.0f;
    const float inset = std::min(rect.size.x, rect.size.y) * 0.03f;
    for (int row = 0; row < rows; ++row) {
        const float y = std::min(rect.min.y + gap * (float(row) + shift), rect.max().y - inset);
        const float left = rect.min.x + inset, right = rect.max().x - inset;
        const float wobble = gap * 0.15f;
        // Rows alternate direction, so each starts on the side where the one before ended.
        const float a = row % 2 == 0 ? left : right, b = row % 2 == 0 ? right : left;
        path_.push_back({a, y + c.random.range(-wobble, wobble)});
        path_.push_back({b, y + c.random.range(-wobble, wobble)});
    }
    ++sweeps_;
}

void ScratchPlayer::act(Context& c) {
    const engine::ScreenNode* node = drawing(c.screen);
    if (!node) return;
    if (!c.hand.held()) {
        if ((rest_ -= c.dt) > 0.0f) return;
        plan(c, node->rect);
        c.hand.press(path_.front());
        next_ = 1;
        return;
    }
    // Along the path at the sweep's pace: this frame's stretch may turn a corner or two.
    glm::vec2 at = c.hand.position();
    // At 1200 pixels a second and 1/60 s this is 20 pixels: a corner 5 away uses 5, and 15 go into
    // the next row.
    float left = speed_ * c.dt;
    while (next_ < path_.size() && left > 0.0f) {
        const glm::vec2 to = path_[next_];
        const float d = glm::distance(at, to);
        // Here d is above a positive left, so the division below cannot be by zero.
        if (d > left) {
            at += (to - at) * (left / d);
            left = 0.0f;
        } else {
            at = to;
            left -= d;
            ++next_;
        }
    }
    c.hand.move(at);
    if (next_ >= path_.size()) {
        c.hand.release();
        rest_ = rest_seconds;
    }
}

void ScratchPlayer::stop(Context& c) {
    c.hand.release();
    path_.clear();
    rest_ = 0.0f;
}

}  // namespace autopilot
