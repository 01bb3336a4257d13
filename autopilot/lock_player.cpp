#include "autopilot/lock_player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "autopilot/screen_reader.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {
namespace {

using engine::ScreenNode;
using engine::ScreenRole;

constexpr int kDialNumbers = 10;

bool shown(const ScreenNode* n) {
    return n && n->reachable && n->enabled && n->rect.size.x > 0.0f && n->rect.size.y > 0.0f;
}

// Degrees counter-clockwise as seen (screen y runs down), 0 along the screen's x axis.
float seen_degrees(glm::vec2 v) { return glm::degrees(std::atan2(-v.y, v.x)); }

glm::vec2 on_circle(glm::vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + radius * glm::vec2(std::cos(a), -std::sin(a));
}

// The turn from one angle to another the short way round, in (-180, 180].
float shortest(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

const ScreenNode* mark_showing(engine::ScreenTree& screen, int number) {
    for (const ScreenNode* n : screen.all(ScreenRole::Text, "mark"))
        if (autopilot::number(n->label) == number) return n;
    return nullptr;
}

}  // namespace

bool LockPlayer::applies(Context& c) {
    if (phase_ != Phase::Looking) return true;  // a turn under way is finished first
    return shown(c.screen.first(ScreenRole::Dial, "dial")) || shown(c.screen.first(ScreenRole::Dial, "handle"));
}

void LockPlayer::act(Context& c) {
    switch (phase_) {
        case Phase::Looking:
            if ((wait_ -= c.dt) > 0.0f) return;
            if (shown(c.screen.first(ScreenRole::Dial, "dial"))) look_at_dial(c);
            else if (shown(c.screen.first(ScreenRole::Dial, "handle"))) look_at_handle(c);
            return;
        case Phase::Pressed:
            if (--frames_ <= 0) phase_ = Phase::Turning;
            return;
        case Phase::Turning: {
            elapsed_ += c.dt;
            const float t = std::min(1.0f, duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
            const float eased = t * t * (3.0f - 2.0f * t);
            c.hand.move(on_circle(centre_, radius_, from_degrees_ + by_degrees_ * eased));
            if (t >= 1.0f) {
                phase_ = Phase::Settling;
                frames_ = c.random.range(1, 3);  // the finger rests a moment before it lifts
            }
            return;
        }
        case Phase::Settling:
            if (--frames_ > 0) return;
            c.hand.release();
            ++turns_;
            phase_ = Phase::Looking;
            // The dial's reading follows on the next frames; a child looks before pressing.
            wait_ = c.random.range(0.2f, 0.45f);
            return;
    }
}

void LockPlayer::look_at_dial(Context& c) {
    const ScreenNode* dial = c.screen.first(ScreenRole::Dial, "dial");
    const ScreenNode* pointer = c.screen.first(ScreenRole::Image, "pointer");
    const ScreenNode* confirm = c.screen.first(ScreenRole::Button, "confirm");
    const std::vector<const ScreenNode*> combination = left_to_right(c.screen, ScreenRole::Text, "combination");
    int entry = 0;
    std::optional<int> wanted;
    for (const ScreenNode* n : combination) {
        if (!n->selected) {
            wanted = number(n->label);
            break;
        }
        ++entry;
    }
    if (!dial || !pointer || !shown(confirm) || !wanted) {
        wait_ = 0.2f;  // all entered (the safe comes next) or not readable yet
        return;
    }
    if (rolled_for_ != entry) {
        rolled_for_ = entry;
        aim_ = *wanted;
        if (c.random.value() < wrong_confirm_chance)
            aim_ = (*wanted + (c.random.value() < 0.5f ? 1 : kDialNumbers - 1)) % kDialNumbers;
    }
    if (number(dial->label) == aim_) {
        c.hand.tap(confirm->center());
        ++confirms_;
        aim_ = *wanted;  // a slip is seen at once: the number stays open and the dial turns again
        wait_ = c.random.range(0.4f, 0.8f);
        return;
    }
    const ScreenNode* mark = mark_showing(c.screen, aim_);
    if (!shown(mark)) {
        aim_ = *wanted;
        mark = mark_showing(c.screen, aim_);
        if (!shown(mark)) {
            wait_ = 0.2f;
            return;
        }
    }
    const glm::vec2 centre = dial->center();
    begin_turn(c, mark->center(), centre,
               shortest(seen_degrees(mark->center() - centre), seen_degrees(pointer->center() - centre)));
}

void LockPlayer::look_at_handle(Context& c) {
    const ScreenNode* handle = c.screen.first(ScreenRole::Dial, "handle");
    const ScreenNode* knob = c.screen.first(ScreenRole::Image, "knob");
    const ScreenNode* ring = c.screen.first(ScreenRole::Image, "open");
    if (!handle || !knob || !ring) {
        wait_ = 0.2f;
        return;
    }
    const glm::vec2 centre = handle->center();
    float by = shortest(seen_degrees(knob->center() - centre), seen_degrees(ring->center() - centre));
    // Half a turn either way: over the top, as the hint's dotted path goes.
    if (by <= -179.0f) by += 360.0f;
    begin_turn(c, knob->center(), centre, by);
}

void LockPlayer::begin_turn(Context& c, glm::vec2 from, glm::vec2 centre, float degrees) {
    centre_ = centre;
    radius_ = glm::distance(from, centre);
    from_degrees_ = seen_degrees(from - centre);
    by_degrees_ = degrees;
    duration_ = c.random.range(min_turn_seconds, max_turn_seconds);
    elapsed_ = 0.0f;
    frames_ = c.random.range(1, 3);  // frames the finger rests before it moves
    c.hand.press(from);
    phase_ = Phase::Pressed;
}

void LockPlayer::stop(Context& c) {
    c.hand.release();
    phase_ = Phase::Looking;
    wait_ = 0.0f;
}

}  // namespace autopilot
