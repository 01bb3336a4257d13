#pragma once
// Reads the character's input and hands it to its ThirdPersonController every frame.
//
// Sources, by precedence: the on-screen Joystick it points at (while touched or off centre), then
// the keyboard (arrows or WASD to move, shift to sprint, space to jump). Devices are sampled once a
// frame, at the first of this component's update and its controller's step.
//
// A value set by code is what the controller's next step uses, whichever update runs first that
// frame: set_move() goes straight to the controller and no device read replaces it until that step
// is done. After it the devices are read again — so code that stops the character also releases
// the joystick, and a released stick with no key held keeps it stopped. With `read_devices` off the
// code values are the only source and persist until changed (an autopilot steering directly).
//
// Sprint is a switch (the sprint button sets it on and off) that the shift key also holds on.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Joystick;
class ThirdPersonController;

class ThirdPersonInput : public Component {
public:
    Ref<Joystick> joystick;
    Ref<ThirdPersonController> controller;  // empty: the one on this object, found in awake()
    bool read_devices = true;
    bool use_keyboard = true;

    glm::vec2 move() const { return move_; }  // x sideways, y forward, each -1..1
    bool sprint() const { return sprint_switch_ || sprint_key_; }
    bool jump_requested() const { return jump_requested_; }  // this frame

    void set_move(glm::vec2 move);
    // The stick is touched or off centre, or a movement key is held, now: a child is steering.
    bool devices_steering() const;
    void set_sprint(bool sprint);
    void request_jump();

    // Reads the devices for this frame (once; later calls in the same frame do nothing) and passes
    // the values to the controller.
    void sample();

    void awake() override;
    void on_disable() override;
    void update() override;

private:
    friend class ThirdPersonController;
    void stepped() { code_held_ = false; }
    void push();

    glm::vec2 move_{0.0f};
    bool sprint_switch_ = false;
    bool sprint_key_ = false;
    bool jump_requested_ = false;
    long long sampled_frame_ = -1;
    bool code_held_ = false;
};

}  // namespace engine
