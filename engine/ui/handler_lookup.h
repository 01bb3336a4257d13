#pragma once
// Finding and calling the pointer handlers of an object (see pointer_event.h).
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"

namespace engine {

template <class H>
bool has_handler(const GameObject& o) {
    if (o.destroyed() || !o.active_in_hierarchy()) return false;
    for (const auto& c : o.components())
        if (!c->destroyed() && c->is_active_and_enabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor with an active, enabled handler of kind H.
template <class H>
GameObject* handler_object(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (has_handler<H>(*o)) return o;
    return nullptr;
}

// Calls every active, enabled H on the object; true if there was one. A handler that disables
// another one on the same object stops that one from being called.
template <class H, class Fn>
bool call_handlers(GameObject* o, Fn&& fn) {
    if (!o || o->destroyed() || !o->active_in_hierarchy()) return false;
    const std::vector<std::shared_ptr<Component>> snapshot = o->components();
    bool any = false;
    for (const auto& c : snapshot) {
        if (c->destroyed() || !c->is_active_and_enabled()) continue;
        if (H* h = dynamic_cast<H*>(c.get())) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

}  // namespace engine
