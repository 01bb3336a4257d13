#pragma once
// Calls `fn(ContactListener&)` on each active, enabled listener component of `object`. Safe against
// callbacks that add, remove or disable components or deactivate or destroy the object.
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/contact_listener.h"

namespace engine {

inline bool listens(const GameObject& object) { return !object.destroyed() && object.active_in_hierarchy(); }

template <class Fn>
void for_each_listener(GameObject& object, Fn&& fn) {
    if (!listens(object)) return;
    const std::vector<std::shared_ptr<Component>> snapshot = object.components();
    for (const auto& c : snapshot) {
        if (!listens(object)) return;
        if (c->destroyed() || !c->is_active_and_enabled()) continue;
        if (auto* listener = dynamic_cast<ContactListener*>(c.get())) fn(*listener);
    }
}

}  // namespace engine
