#pragma once
// Walks the character to the current destination with the on-screen joystick, following the
// guidance arrow: the direction to the arrow's steering target (or along the arrow when it has
// none), turned into stick axes relative to the way the character walks for the follow camera, is
// held as a drag on the stick. Pressed at the stick's centre, the finger is kept down while walking
// and lifted when the HUD goes away (the destination's trigger reacted). If the character makes no
// headway for `stuck_seconds` of game time, it steps sideways for a moment and tries again.
#include <glm/glm.hpp>

#include "autopilot/autopilot.h"

namespace engine {
class GameObject;
}

namespace autopilot {

// The walk the arrow asks for: the character and the ground direction to go (unit, y 0). Empty
// (character null) when no destination is being guided to.
struct Guidance {
    engine::GameObject* character = nullptr;
    glm::vec3 direction{0.0f};
};
Guidance read_guidance(engine::World& world);

// Stick axes (x right, y forward, unit length) that walk `character` along the ground direction.
glm::vec2 axes_for(engine::World& world, engine::GameObject& character, glm::vec3 direction);

class SchoolWalk : public Player {
public:
    float stuck_seconds = 2.0f;
    float stuck_distance = 0.4f;  // metres the character must cover in that time
    float wiggle_seconds = 1.0f;

    const char* name() const override { return "walk"; }
    bool applies(engine::World& world) override;
    void act(Context& context) override;
    void stop(Context& context) override;

private:
    glm::vec3 last_place_{0.0f};
    float still_ = 0.0f;    // game seconds since the character last made headway
    float wiggle_ = 0.0f;   // game seconds of sidestep left
    float side_ = 1.0f;     // which way the next sidestep goes
    bool placed_ = false;
};

}  // namespace autopilot
