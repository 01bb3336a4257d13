#include "autopilot/novice_walk.h"

#include <cmath>

#include "autopilot/school_walk.h"
#include "autopilot/screen_reader.h"
#include "engine/core/random.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

using engine::ScreenNode;
using engine::ScreenRole;

namespace {

// A step to the edge pointer's side, a little forward: the child turns that way as it walks.
constexpr float kTurnForward = 0.3f;

glm::vec2 rotated(glm::vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x + s * v.y, -s * v.x + c * v.y};  // positive turns to the right (clockwise)
}

}  // namespace

std::optional<glm::vec2> guide_way(engine::ScreenTree& screen, int ahead) {
    if (const ScreenNode* child = screen.first(ScreenRole::Character, "player")) {
        const ScreenNode* aim = nullptr;
        int aim_number = 0;
        for (const ScreenNode* dot : screen.all(ScreenRole::Guide, "trail")) {
            const std::optional<int> n = number(dot->label);
            if (!n) continue;
            // The farthest up to `ahead`; with none of those on screen, the nearest past it.
            const bool better = !aim || (*n <= ahead ? (aim_number > ahead || *n > aim_number)
                                                     : (aim_number > ahead && *n < aim_number));
            if (better) {
                aim = dot;
                aim_number = *n;
            }
        }
        if (aim) {
            const glm::vec2 feet(child->center().x, child->rect.max().y);
            const glm::vec2 d = aim->center() - feet;
            if (glm::length(d) > 1.0f) return glm::normalize(glm::vec2(d.x, -d.y));
        }
    }
    if (const ScreenNode* arrow = guidance_arrow(screen)) return arrow->pointing;
    if (const ScreenNode* edge = screen.first(ScreenRole::Guide, "edge_pointer"))
        return glm::normalize(glm::vec2(edge->label == "left" ? -1.0f : 1.0f, kTurnForward));
    return std::nullopt;
}

bool NoviceWalk::applies(Context& c) {
    // The walk is on while the guide shows anything: the arrow, the trail or the edge pointer.
    return shown_stick(c.screen) && (guidance_arrow(c.screen) || c.screen.first(ScreenRole::Guide, "trail") ||
                                     c.screen.first(ScreenRole::Guide, "edge_pointer"));
}

void NoviceWalk::act(Context& c) {
    const ScreenNode* stick = shown_stick(c.screen);
    if (!stick) return;
    const float dt = c.world.time().delta;  // game time: a paused game shows nothing new
    clock_ += dt;
    if (const std::optional<glm::vec2> way = guide_way(c.screen, ahead)) seen_.push_back({clock_, *way});
    while (!seen_.empty() && clock_ - seen_.front().at >= reaction_seconds) {
        acting_on_ = seen_.front().way;
        seen_.pop_front();
    }
    if (acting_on_ == glm::vec2(0.0f)) return;  // nothing seen long enough ago to act on

    const StickPlace place = stick_place(*stick);
    if (!c.hand.held()) {
        c.hand.press(place.centre);
        headway.reset();
        return;
    }
    if ((noise_left_ -= dt) <= 0.0f) {
        noise_ = glm::radians(c.random.range(-noise_degrees, noise_degrees));
        noise_left_ = noise_every_seconds;
    }
    Headway::add_signs_and_markers(c.screen, headway.seen());
    headway.watch(dt, c.random);
    // The push changes only when the way seen has turned well away from it: small turns on screen are
    // mostly the view coming round, which a held push rides out.
    if (pushing_ == glm::vec2(0.0f) || glm::dot(pushing_, acting_on_) < std::cos(glm::radians(steady_degrees)))
        pushing_ = acting_on_;
    const glm::vec2 axes = headway.steer(rotated(pushing_, noise_), dt);
    const glm::vec2 point = place.point_for(axes);
    if (glm::length(point - c.hand.position()) > 0.5f) c.hand.move(point);
}

void NoviceWalk::stop(Context& c) {
    c.hand.release();
    headway.reset();
    seen_.clear();
    acting_on_ = pushing_ = glm::vec2(0.0f);
    clock_ = noise_left_ = 0.0f;
}

}  // namespace autopilot
