#include "autopilot/freeze_player.h"

#include <algorithm>

#include "autopilot/screen_reader.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

using engine::ScreenNode;
using engine::ScreenRole;

const ScreenNode* freeze_button(engine::ScreenTree& screen) {
    for (const ScreenNode& n : screen.nodes())
        if (n.role == ScreenRole::Button && n.label == "Freeze!") return &n;
    return nullptr;
}

// The arrow goes when the child walks in, and playmates are there to see, or the whole guide (the
// arrow, the trail and the edge pointer) has gone: the child walked in facing away from them. The
// arrow alone also drops out of view for a moment when the camera is pushed up against the child by
// a wall: that is no game unless the game was already on.
bool FreezePlayer::applies(Context& c) {
    if (!shown_stick(c.screen) || !freeze_button(c.screen) || c.screen.first(ScreenRole::Guide, "arrow")) {
        playing_ = false;
        return false;
    }
    if (!playing_)
        playing_ = c.screen.first(ScreenRole::Character, "player") &&
                   (c.screen.first(ScreenRole::Character, "playmate") ||
                    (!c.screen.first(ScreenRole::Guide, "trail") && !c.screen.first(ScreenRole::Guide, "edge_pointer")));
    return playing_;
}

// The nearest looks the tallest: every playmate is about as tall as the child.
const ScreenNode* FreezePlayer::choose(const std::vector<const ScreenNode*>& playmates) {
    const ScreenNode* best = nullptr;
    for (const ScreenNode* p : playmates) {
        if (passing_ > 0.0f && p->object.get() == passed_) continue;
        if (!best || p->rect.size.y > best->rect.size.y) best = p;
    }
    return best;
}

void FreezePlayer::act(Context& c) {
    const float dt = c.world.time().delta;  // game time: a paused game is not a stuck child
    if (rest_ > 0.0f) {
        rest_ -= dt;
        return;
    }
    const ScreenNode* button = freeze_button(c.screen);
    const ScreenNode* stick = shown_stick(c.screen);
    if (!button || !stick) return;
    if (button->enabled && button->reachable) {
        c.hand.tap(button->center());
        rest_ = tap_rest_seconds;
        target_ = nullptr;
        on_target_ = 0.0f;
        return;
    }

    std::vector<const ScreenNode*> playmates;
    int frozen = 0;
    Headway::Landmarks& seen = headway.seen();  // signs, markers and the frozen playmates
    for (const ScreenNode& n : c.screen.nodes()) {
        if (!n.in_world) continue;
        if (n.role == ScreenRole::Character && n.tag == "playmate") {
            if (n.selected) {
                ++frozen;
                seen.emplace_back(n.object.get(), n.center());
            } else {
                playmates.push_back(&n);
            }
        } else if (n.role == ScreenRole::Sign || n.role == ScreenRole::Marker) {
            seen.emplace_back(n.object.get(), n.center());
        }
    }
    if (playmates.empty() && frozen >= 3) {  // all caught: the game is ending
        c.hand.release();
        return;
    }

    const StickPlace place = stick_place(*stick);
    if (!c.hand.held()) {
        c.hand.press(place.centre);
        headway.reset();
        return;
    }

    headway.watch(dt, c.random);
    if (passing_ > 0.0f) passing_ -= dt;

    glm::vec2 axes{headway.side(), 0.3f};  // nobody to chase in view: walking sideways turns the view
    const ScreenNode* player = c.screen.first(ScreenRole::Character, "player");
    const ScreenNode* target = player ? choose(playmates) : nullptr;
    if (target) {
        if (target->object.get() != target_) {
            target_ = target->object.get();
            on_target_ = 0.0f;
        } else if ((on_target_ += dt) >= give_up_seconds) {
            passed_ = target_;
            passing_ = other_seconds;
            target_ = nullptr;
        }
        const glm::vec2 d = target->center() - player->center();
        axes = glm::length(d) > 1.0f ? glm::vec2(d.x, -d.y) : glm::vec2(0.0f, 1.0f);
        searching_ = 0.0f;
    } else if ((searching_ += dt) >= regrip_seconds) {
        searching_ = 0.0f;
        c.hand.release();  // pushed again next frame, sideways from where the view is now
        return;
    }
    axes = headway.steer(glm::normalize(axes), dt);
    const glm::vec2 point = place.point_for(axes);
    if (glm::length(point - c.hand.position()) > 0.5f) c.hand.move(point);
}

void FreezePlayer::stop(Context& c) {
    c.hand.release();
    headway.reset();
    target_ = passed_ = nullptr;
    on_target_ = passing_ = rest_ = 0.0f;
}

}  // namespace autopilot
