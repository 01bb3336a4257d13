/*
 * Turns the finger's gestures into input feed calls, with held_ making sure a new touch starts
 * only after the last one was lifted.
 */
#include "autopilot/hand.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace autopilot {

void Hand::tap(glm::vec2 point) {
    if (held_) release();
    world_.service<engine::Input>().tap(point);
    position_ = point;
    ++taps_;
}

void Hand::press(glm::vec2 point) {
    if (held_) release();
    world_.service<engine::Input>().feed_pointer_press(point, true);
    held_ = true;
    position_ = point;
}

void Hand::move(glm::vec2 point) {
    if (!held_) return;
    world_.service<engine::Input>().feed_pointer_move(point, true);
    position_ = point;
}

void Hand::release() {
    if (!held_) return;
    // Lifts where the finger last was, so a drag ends at its last move.
    world_.service<engine::Input>().feed_pointer_release(position_, true);
    held_ = false;
}

}  // namespace autopilot
