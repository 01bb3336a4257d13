#pragma once
// Runs `method` on the frame the pointer goes down over its object's own 2D collider (on a screen
// canvas; see pointer_over.h). What it runs is the scene's wiring: on the dial stage's confirm
// button, LockSystem::LockSelectedValue.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {
class Collider2D;
}

namespace game {

class OnMouseD : public engine::Component {
public:
    engine::Event<> method;

    void start() override;
    void update() override;

private:
    engine::Ref<engine::Collider2D> col_;
};

}  // namespace game
