/*
 * Runs a cycle of choosing a drifting thing, following it, tapping it and resting. An empty
 * chosen_ means the next one is still to be picked, and wait_ times both the look and the rest.
 * Only the object is kept between calls; its node is looked up again each time, so the tap uses
 * its current position.
 */
#include "autopilot/pop_player.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {
namespace {

using engine::ScreenNode;
using engine::ScreenRole;

const ScreenNode* target_of(engine::ScreenTree& screen) {
    if (const ScreenNode* n = screen.first(ScreenRole::Balloon, "target")) return n;
    return screen.first(ScreenRole::Image, "target");
}

bool drifting(const ScreenNode& n) { return n.role == ScreenRole::Balloon && (n.tag == "balloon" || n.tag == "shape"); }

}  // namespace

bool PopPlayer::applies(Context& c) {
    return c.screen.first(ScreenRole::Image, "progress") && target_of(c.screen);
}

void PopPlayer::stop(Context&) {
    chosen_.reset();
    rolled_ = false;
    wait_ = 0.0f;
}

bool PopPlayer::tappable(Context& c, const ScreenNode& n) const {
    if (!n.enabled || !n.reachable) return false;
    const glm::vec2 at = n.center(), size = c.world.service<engine::Screen>().size;
    // With a margin of 60 on a screen 1000 wide, x must lie from 60 to 940.
    if (at.x < edge_margin || at.y < edge_margin || at.x > size.x - edge_margin || at.y > size.y - edge_margin)
        return false;
    // Being enabled is not enough: the touch at its centre must land on this very object, not on
    // something over it.
    const ScreenNode* taker = c.screen.touched_at(at);
    return taker && taker->object.get() == n.object.get();
}

void PopPlayer::choose(Context& c, const std::string& target) {
    // The draw outlasts a lost choice; drawing again for each new pick would shift the odds per
    // tap.
    if (!rolled_) {
        wrong_next_ = c.random.value() < wrong_chance;
        rolled_ = true;
    }
    std::vector<const ScreenNode*> like, unlike;
    for (const ScreenNode& n : c.screen.nodes())
        if (drifting(n) && tappable(c, n)) (n.label == target ? like : unlike).push_back(&n);
    // A child who meant to tap a wrong one and sees none taps a right one; seeing no right one, it
    // keeps looking.
    const std::vector<const ScreenNode*>& from = wrong_next_ && !unlike.empty() ? unlike : like;
    // chosen_ stays empty, so the next call looks again.
    if (from.empty()) return;
    chosen_ = from[static_cast<std::size_t>(c.random.range(0, static_cast<int>(from.size())))]->object;
    // Comparing addresses works because `from` is a reference to one of the two lists, not a copy.
    chosen_wrong_ = &from == &unlike;
    wait_ = c.random.range(min_look_seconds, max_look_seconds);
}

void PopPlayer::act(Context& c) {
    const ScreenNode* target = target_of(c.screen);
    if (!target) return;
    wait_ -= c.dt;
    if (!chosen_) {
        if (wait_ <= 0.0f) choose(c, target->label);
        return;
    }
    const ScreenNode* seen = nullptr;
    for (const ScreenNode& n : c.screen.nodes())
        if (n.object.get() == chosen_.get()) seen = &n;
    if (!seen || !tappable(c, *seen)) {
        chosen_.reset();  // it drifted away, went behind something or popped: look again
        return;
    }
    if (wait_ > 0.0f) return;
    c.hand.tap(seen->center());
    ++taps_;
    wrong_taps_ += chosen_wrong_;
    chosen_.reset();
    rolled_ = false;
    wait_ = c.random.range(min_rest_seconds, max_rest_seconds);
}

}  // namespace autopilot
