#pragma once
// Turns its object with the finger about the screen axis, on the dial and on the safe's handle. A
// press on the object's own 2D collider takes hold: `screenPos` is the object's centre on screen
// then, and `angleOffset` the angle between the object's right axis and the finger, so the object
// keeps the grip angle and does not jump. While the finger stays down over the collider the
// object's angle is the finger's angle about `screenPos` plus `angleOffset`; sliding off stops the
// turning until the finger comes back over it. A hold ends when the finger is lifted.
//
// Angles are degrees, counter-clockwise as seen, 0 along the screen's x axis. The object sits on a
// screen canvas and its parents do not turn (the canvas's own flip aside).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class RotateObj : public engine::Component {
public:
    engine::Ref<engine::Collider2D> col;  // taken on the first frame: the object's own
    glm::vec2 screenPos{0.0f};
    float angleOffset = 0.0f;

    void start() override;
    void update() override;
    void on_disable() override;

private:
    bool held_ = false;  // the press began on this object
};

// The object's turn about the screen axis, in [0, 360).
float screen_angle(const engine::Transform& transform);
// Sets that turn, with none about the other axes.
void set_screen_angle(engine::Transform& transform, float degrees);

}  // namespace game
