/*
 * Finds a level in a scrolling list of numbered buttons and starts it. Each act call either moves
 * the swipe under way or reads the list, merges it into the centres kept in seen_, and lets choose
 * settle on a level or a direction to explore. That leads to a swipe, a tap on the level or, once
 * it is picked, a tap on Start. How far the list moved after an exploring swipe tells remember
 * whether an end was reached, and choose relies on that.
 */
#include "autopilot/level_choice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "autopilot/screen_reader.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {
namespace {

using engine::ScreenNode;
using engine::ScreenRole;

engine::Rect intersect(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    // Rectangles that don't overlap would give a negative size; zero lets read_list skip them.
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
           inner.max().y <= outer.max().y;
}

// The list whose view is at least partly on screen and that takes a drag at its middle, with its
// number buttons (those whose centre lies within it).
std::optional<LevelList> read_list(engine::ScreenTree& screen, glm::vec2 screen_size, const ScreenNode*& node) {
    const engine::Rect whole{glm::vec2(0.0f), screen_size};
    for (const ScreenNode* list : screen.all(ScreenRole::List)) {
        LevelList out;
        out.view = intersect(list->rect, whole);
        out.sideways = list->rect.size.x >= list->rect.size.y;
        if (out.view.size.x <= 0.0f || out.view.size.y <= 0.0f) continue;
        if (screen.touched_at(out.view.center(), engine::ScreenTree::Touch::Drag) != list) continue;
        for (const ScreenNode& n : screen.nodes()) {
            if (n.role != ScreenRole::Button || !list->rect.contains(n.center())) continue;
            if (const auto level = number(n.label)) out.levels.push_back({*level, n.enabled, n.reachable, n.rect});
        }
        // A list without numbers is not the level list, so the search goes on.
        if (out.levels.empty()) continue;
        node = list;
        return out;
    }
    return std::nullopt;
}

}  // namespace

// The whole button must show: one cut off by the edge is swiped in before it is tapped.
bool LevelList::in_view(const LevelButton& b) const { return b.open && b.reachable && within(b.rect, view); }

std::optional<LevelList> read_level_list(engine::ScreenTree& screen, glm::vec2 screen_size) {
    const ScreenNode* node = nullptr;
    return read_list(screen, screen_size, node);
}

bool LevelChoice::applies(Context& c) {
    // A swipe under way keeps this true even if the list can't be read, so the finger is lifted at
    // its end.
    return swiping_ || read_level_list(c.screen, c.world.service<engine::Screen>().size).has_value();
}

void LevelChoice::remember(const LevelList& list) {
    // Buttons seen before and now give the mean scroll, which is applied to the remembered ones
    // out of view. If levels 4 and 5 both moved by -200, level 1 remembered at 100 goes to -100.
    glm::vec2 moved(0.0f);
    int common = 0;
    for (const LevelButton& b : list.levels)
        if (const auto it = seen_.find(b.level); it != seen_.end()) {
            moved += b.rect.center() - it->second.centre;
            ++common;
        }
    if (common) moved /= static_cast<float>(common);
    for (auto& [level, s] : seen_) s.centre += moved;
    for (const LevelButton& b : list.levels) seen_[b.level] = {b.rect.center(), b.open};

    if (!check_moved_) return;
    check_moved_ = false;
    // Direction 0 is a swipe that brings a known level into view; it says nothing about the ends.
    if (swipe_direction_ == 0) return;
    const glm::vec2 axis = list.sideways ? glm::vec2(1, 0) : glm::vec2(0, 1);
    const float wanted = std::abs(glm::dot(swiped_, axis)), got = std::abs(glm::dot(moved, axis));
    const int forward = swipe_direction_ > 0 ? 1 : 0;
    // A 300 pixel swipe that moved the list by only 100 hit the end, as 100 is under half of 300.
    // A list that did follow has left the opposite end.
    if (got < 0.5f * wanted) end_[forward] = true;
    else end_[1 - forward] = false;
}

int LevelChoice::towards(int direction, glm::vec2 axis) const {
    // Along the list's axis the numbers grow one way; the mean-centred products say which.
    if (seen_.size() < 2) return direction;
    float mean_level = 0.0f;
    glm::vec2 mean_place(0.0f);
    for (const auto& [level, s] : seen_) {
        mean_level += static_cast<float>(level);
        mean_place += s.centre;
    }
    mean_level /= static_cast<float>(seen_.size());
    mean_place /= static_cast<float>(seen_.size());
    glm::vec2 spread(0.0f);
    for (const auto& [level, s] : seen_) spread += (static_cast<float>(level) - mean_level) * (s.centre - mean_place);
    // Levels 1, 2, 3 at 100, 200, 300 give a spread of 100 + 0 + 100, so the direction stays; laid
    // out the other way the sum is negative and flips it.
    return direction * (glm::dot(spread, axis) >= 0.0f ? 1 : -1);
}

// Returns the level to play, or 0 while undecided; explore_ then holds the way to look, 1 for
// higher numbers and -1 for lower, or 0 to wait.
int LevelChoice::choose(Context& c) {
    int highest = 0, lowest = 0;
    for (const auto& [level, s] : seen_) {
        if (s.open) highest = std::max(highest, level);
        lowest = lowest ? std::min(lowest, level) : level;
    }
    // Levels open in order: a locked one at or below a level says that level is locked too.
    auto locked = [&](int level) {
        for (const auto& [l, s] : seen_)
            if (l <= level && !s.open) return true;
        return false;
    };
    explore_ = 0;
    if (const auto wanted = c.wishes.level) {
        const int w = *wanted;
        if (const auto it = seen_.find(w); it != seen_.end() && it->second.open) return w;
        const int way = w < lowest ? -1 : 1;
        // A wanted level is given up on when a locked one at or below it was seen, or when both
        // ends were reached. With 4 locked, a wish for 7 needs no further swipe.
        const bool missing = locked(w) || (end_[way > 0 ? 1 : 0] && end_[way > 0 ? 0 : 1]);
        if (!missing) {
            // Looks first on the side where the number should lie, and turns back once that end is
            // reached.
            explore_ = end_[way > 0 ? 1 : 0] ? -way : way;
            return 0;
        }
        if (!highest) return 0;  // nothing open (yet): keep looking
        if (warned_about_ != w) {
            warned_about_ = w;
            engine::log_error("autopilot: level " + std::to_string(w) + " is not open; playing level " +
                              std::to_string(highest));
        }
        return highest;
    }
    if (!highest) return 0;
    // The highest open level is final only when its successor was seen, which must then be locked,
    // or the list has no more to show.
    if (seen_.count(highest + 1) || end_[1]) return highest;
    explore_ = 1;
    return 0;
}

void LevelChoice::act(Context& c) {
    if (swiping_) {
        const glm::vec2 at = c.hand.position();
        const glm::vec2 left = swipe_to_ - at;
        const float step = swipe_speed_ * c.dt;
        // The last step lands exactly on the target instead of past it, and a remaining length of
        // zero never reaches the division below.
        if (glm::length(left) <= step) {
            c.hand.move(swipe_to_);
            c.hand.release();
            swiping_ = false;
            check_moved_ = true;
            wait_ = 0.2f;  // the list settles before it is read again
        } else {
            c.hand.move(at + left / glm::length(left) * step);
        }
        return;
    }
    const ScreenNode* node = nullptr;
    const auto list = read_list(c.screen, c.world.service<engine::Screen>().size, node);
    if (!list) return;
    // Done before the wait is checked, so the remembered centres keep following a list that is
    // still moving.
    remember(*list);
    if ((wait_ -= c.dt) > 0.0f) return;

    const int level = choose(c);
    const glm::vec2 axis = list->sideways ? glm::vec2(1, 0) : glm::vec2(0, 1);
    // A view 1000 wide gives swipes of at most 400, from 200 on one side of the middle to 200 on
    // the other. Much of the old view stays visible for remember to match.
    const glm::vec2 reach = list->view.size * 0.4f;
    if (!level) {
        // Content moves with the finger: to see the levels that lie further one way, drag the other.
        if (explore_) swipe(c, *list, *node, -axis * reach * static_cast<float>(towards(explore_, axis)), explore_);
        return;
    }
    // Start counts only after this level's own button was tapped; if no Start shows, the level is
    // tapped again.
    if (picked_ == level)
        if (const ScreenNode* start = c.screen.button_labelled("Start")) {
            c.hand.tap(start->center());
            wait_ = look_seconds;
            return;
        }
    const auto target = std::find_if(list->levels.begin(), list->levels.end(),
                                     [&](const LevelButton& b) { return b.level == level; });
    // The level may be known only from memory and lie out of view; choose returns only levels in
    // seen_, so its centre is there to steer by.
    if (target == list->levels.end() || !list->in_view(*target)) {
        // Brings it to the middle of the view, at most most of the view's width a swipe.
        const glm::vec2 shift = glm::clamp((list->view.center() - seen_[level].centre) * axis, -reach, reach);
        swipe(c, *list, *node, shift, 0);
        return;
    }
    c.hand.tap(target->rect.center());
    picked_ = level;
    wait_ = look_seconds;
}

// Drags the list by `shift`, starting on the side the finger moves away from, so the whole swipe
// stays on the list; only from a point the list takes.
void LevelChoice::swipe(Context& c, const LevelList& list, const ScreenNode& node, glm::vec2 shift, int direction) {
    if (glm::length(shift) < 1.0f) return;
    const glm::vec2 from = list.view.center() - shift * 0.5f;
    if (c.screen.touched_at(from, engine::ScreenTree::Touch::Drag) != &node) return;
    c.hand.press(from);
    swipe_to_ = from + shift;
    // The lower bound keeps the speed finite when swipe_seconds is zero.
    swipe_speed_ = glm::length(shift) / std::max(swipe_seconds, 1e-3f);
    swiped_ = shift;
    swipe_direction_ = direction;
    swiping_ = true;
}

// Places and ends hold for one list only, so they are forgotten; warned_about_ stays, so the same
// wish isn't logged again.
void LevelChoice::stop(Context& c) {
    if (swiping_) c.hand.release();
    swiping_ = false;
    check_moved_ = false;
    seen_.clear();
    end_[0] = end_[1] = false;
    picked_ = 0;
    wait_ = 0.0f;
}

}  // namespace autopilot
