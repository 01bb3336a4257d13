#pragma once
// Runs its action list when a press that began on one of its object's colliders is released,
// wherever the pointer then is (in the pointer-events phase of the release's frame).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/contact_listener.h"

namespace game {

class OnMouseUpScript : public engine::Component, public engine::ContactListener {
public:
    engine::Event<> method;

    void on_pointer_release() override { method.invoke(); }
};

}  // namespace game
