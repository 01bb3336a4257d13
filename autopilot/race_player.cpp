#include "autopilot/race_player.h"

#include <algorithm>
#include <optional>

#include "autopilot/school_walk.h"
#include "autopilot/screen_reader.h"
#include "engine/input/input.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

using engine::ScreenNode;
using engine::ScreenRole;

namespace {

constexpr float kSideways = 3.0f;

float bottom(const ScreenNode& n) { return n.rect.max().y; }

// The lowest-numbered checkpoint gate above `passed` whose foot is still ahead of (above) the feet.
const ScreenNode* next_gate(engine::ScreenTree& screen, glm::vec2 feet, float height, int passed) {
    const ScreenNode* best = nullptr;
    int best_number = 0;
    for (const ScreenNode* n : screen.all(ScreenRole::Marker, "checkpoint")) {
        const std::optional<int> number = autopilot::number(n->label);
        if (!number || *number <= passed || bottom(*n) > feet.y - 0.02f * height) continue;
        if (!best || *number < best_number) {
            best = n;
            best_number = *number;
        }
    }
    return best;
}

}  // namespace

bool RacePlayer::applies(Context& c) {
    // A race whose gates turned out of view (the child turned round) is still on.
    const bool gates_seen = c.screen.first(ScreenRole::Marker, "checkpoint") || unseen_ < lost_seconds;
    return shown_stick(c.screen) && !guidance_arrow(c.screen) && gates_seen &&
           c.screen.first(ScreenRole::Character, "player");
}

void RacePlayer::act(Context& c) {
    const ScreenNode* stick = shown_stick(c.screen);
    const ScreenNode* child = c.screen.first(ScreenRole::Character, "player");
    if (!stick || !child) return;
    const float dt = c.world.time().delta;  // game time: a paused game is not a stuck child
    since_jump_ += dt;
    unseen_ = c.screen.first(ScreenRole::Marker, "checkpoint") ? 0.0f : unseen_ + dt;
    const float height = std::max(child->rect.size.y, 1.0f);
    const glm::vec2 feet(child->center().x, bottom(*child));
    // A gate as tall as the child on screen with its foot at or below the feet is being crossed.
    for (const ScreenNode* n : c.screen.all(ScreenRole::Marker, "checkpoint")) {
        const std::optional<int> number = autopilot::number(n->label);
        if (number && *number > passed_ && bottom(*n) > feet.y - 0.02f * height && n->rect.size.y > 0.8f * height)
            passed_ = *number;
    }
    const ScreenNode* gate = next_gate(c.screen, feet, height, passed_);
    if (!gate && passed_ >= gates) {
        c.hand.release();
        return;
    }

    // Screen axes: x to the right, y up the screen, which is away from the viewer on the ground. With
    // no gate ahead the next one is behind: the child turns round. A held stick keeps the frame it was
    // pushed in, so once the view has come round after the child it lets go and pushes again.
    glm::vec2 axes = glm::normalize(glm::vec2(0.35f, -1.0f));
    if (!gate && (turning_ += dt) >= regrip_seconds) {
        turning_ = 0.0f;
        c.hand.release();
        return;
    }
    if (gate) {
        turning_ = 0.0f;
        // Sideways offsets shrink with distance on screen: weighed up, so the child keeps to the
        // middle of the gate while it is still far.
        axes = glm::vec2(gate->center().x, bottom(*gate)) - feet;
        axes = glm::vec2(axes.x * kSideways, -axes.y);
        axes = glm::length(axes) > 1e-3f ? glm::normalize(axes) : glm::vec2(0.0f, 1.0f);
    }

    if (since_jump_ >= jump_rest) {
        const float half = child->rect.size.x * 0.5f;
        for (const ScreenNode* h : c.screen.all(ScreenRole::Marker, "hurdle")) {
            const float ahead = (feet.y - bottom(*h)) / height;
            const bool in_the_way = h->rect.min.x < feet.x + half && h->rect.max().x > feet.x - half;
            if (!in_the_way || ahead < jump_near || ahead > jump_far) continue;
            if (const ScreenNode* jump = c.screen.button_labelled("Jump")) {
                c.hand.tap(jump->center());  // lets go of the stick first
                since_jump_ = 0.0f;
                ++jumps_;
                return;
            }
        }
    }

    const StickPlace place = stick_place(*stick);
    Headway::add_signs_and_markers(c.screen, headway.seen());
    headway.watch(dt, c.random);
    axes = headway.steer(axes, dt);
    const glm::vec2 point = place.point_for(axes);
    // Taken again in the middle of the base, as a thumb would, once the Jump tap has landed, and
    // pushed once the press has. Fed on top of the tap, the press would wait a frame and land
    // together with the first push, where the push is wanted: on the base's very rim, which the hit
    // test may miss by a rounding, and the stick would never be taken again.
    if (c.world.service<engine::Input>().pending()) return;
    if (!c.hand.held())
        c.hand.press(place.centre);
    else if (glm::length(point - c.hand.position()) > 0.5f)
        c.hand.move(point);
}

void RacePlayer::stop(Context& c) {
    c.hand.release();
    passed_ = 0;
    unseen_ = 1e9f;
    headway.reset();
}

}  // namespace autopilot
