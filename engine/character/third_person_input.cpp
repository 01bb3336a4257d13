/*
 * Merges joystick, keyboard and values set by code into one move, sprint and jump, and pushes them
 * to the controller. sample() does the device read and runs once per frame, whether this component
 * or the controller asks first. code_held_ guards a move set by code from that read until the
 * controller calls stepped() after its step.
 */
#include "engine/character/third_person_input.h"

#include <cmath>

#include "engine/character/joystick.h"
#include "engine/character/third_person_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Limits each axis only; the controller shortens the pair to length 1. One bad component zeroes
// both.
glm::vec2 clamped(glm::vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
    return glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
}

}  // namespace

void ThirdPersonInput::set_move(glm::vec2 move) {
    move_ = clamped(move);
    code_held_ = true;
    push();
}

// Asks the devices themselves, not move_, so a move set by code does not count. That lets code
// steer every frame and still notice when the player takes over.
bool ThirdPersonInput::devices_steering() const {
    if (!read_devices) return false;
    const Joystick* stick = joystick.get();
    // A touched stick counts even at the centre, so a resting thumb already takes control.
    if (stick && stick->is_active_and_enabled() && (stick->touched() || stick->value() != glm::vec2(0.0f))) return true;
    if (!use_keyboard) return false;
    const Input* in = world().find_service<Input>();
    if (!in) return false;
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::W, Key::A, Key::S, Key::D})
        if (in->key_held(k)) return true;
    return false;
}

void ThirdPersonInput::set_sprint(bool sprint) {
    sprint_switch_ = sprint;
    if (!sprint) sprint_key_ = false;  // off at once; a held shift turns it on again at the next read
    push();
}

// The flag lasts until the next sample() clears it; the controller hears of the jump at once.
void ThirdPersonInput::request_jump() {
    jump_requested_ = true;
    if (ThirdPersonController* c = controller.get()) c->jump();
}

void ThirdPersonInput::sample() {
    const long long frame = world().time().frame_count;
    // When the controller updates first, this component's own update comes after stepped(). A
    // second read then would replace the code's move and clear jump_requested_ in the same frame.
    if (sampled_frame_ == frame) return;
    sampled_frame_ = frame;
    if (!controller) controller = game_object().get_component<ThirdPersonController>();
    jump_requested_ = false;
    if (read_devices) {
        const Input& in = world().service<Input>();
        // Sprint is read even while code holds the move, so shift still works during steered
        // walking.
        sprint_key_ = use_keyboard && in.key_held(Key::Shift);
        if (!code_held_) {
            const Joystick* stick = joystick.get();
            if (stick && stick->is_active_and_enabled() && (stick->touched() || stick->value() != glm::vec2(0.0f))) {
                move_ = clamped(stick->value());
            } else if (use_keyboard) {
                // Two keys for one direction count once, and opposite keys cancel: Right with D
                // gives 1, Right with A gives 0.
                auto axis = [&](Key plus_a, Key plus_b, Key minus_a, Key minus_b) {
                    return float(in.key_held(plus_a) || in.key_held(plus_b)) -
                           float(in.key_held(minus_a) || in.key_held(minus_b));
                };
                glm::vec2 keys{axis(Key::Right, Key::D, Key::Left, Key::A), axis(Key::Up, Key::W, Key::Down, Key::S)};
                // Up with Right is (1,1), shortened to about (0.71, 0.71), so diagonals are no
                // faster.
                if (glm::length(keys) > 1.0f) keys = glm::normalize(keys);
                move_ = keys;
            } else {
                move_ = glm::vec2(0.0f);
            }
        }
        if (use_keyboard && in.key_down(Key::Space)) {
            jump_requested_ = true;
            if (ThirdPersonController* c = controller.get()) c->jump();
        }
    }
    push();
}

void ThirdPersonInput::awake() {
    if (!controller) controller = game_object().get_component<ThirdPersonController>();
}

// Pushes the zero so the controller does not walk on with the last move. sprint_switch_ is kept,
// so a sprint switched on is still on afterwards.
void ThirdPersonInput::on_disable() {
    move_ = glm::vec2(0.0f);
    sprint_key_ = false;
    push();
}

void ThirdPersonInput::update() {
    sample();
}

void ThirdPersonInput::push() {
    ThirdPersonController* c = controller.get();
    if (!c) return;
    // Makes this the input that the controller samples and reports its steps to.
    c->input_ = this;
    c->set_move(move_);
    c->set_sprint(sprint());
}

}  // namespace engine
