/*
 * Walks by dragging the stick: the first act() only presses its centre, and later ones turn the
 * arrow's direction, as adjusted by headway, into a point to move the finger to. Headway gets what
 * is seen first, then watch(), then steer(). stop() lifts the finger and resets headway.
 */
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

void SchoolWalk::act(Context& c) {
    const ScreenNode* stick = shown_stick(c.screen);
    const ScreenNode* arrow = guidance_arrow(c.screen);
    if (!stick || !arrow) return;
    const StickPlace place = stick_place(*stick);
    if (!c.hand.held()) {
        c.hand.press(place.centre);
        // Nothing has been pushed yet, so time from an earlier walk must not count as being stuck.
        headway.reset();
        return;
    }

    Headway::add_signs_and_markers(c.screen, headway.seen());
    const float dt = c.world.time().delta;
    headway.watch(dt, c.random);

    // Axes: x to the right of the view, y away from the viewer, as the arrow's pointing is.
    const glm::vec2 axes = headway.steer(arrow->pointing, dt);
    const glm::vec2 point = place.point_for(axes);
    // Shifts of half a pixel or less are not sent.
    if (glm::length(point - c.hand.position()) > 0.5f) c.hand.move(point);
}

void SchoolWalk::stop(Context& c) {
    c.hand.release();
    headway.reset();
}

}  // namespace autopilot
