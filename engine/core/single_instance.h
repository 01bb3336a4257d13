#pragma once
// One live copy of a long-lived component. The first copy marks its object to survive scene changes
// and becomes the static reference; a later copy (a scene holding one loaded again) destroys its own
// object at once and leaves the static alone. Call claim from awake() and release from on_destroy().
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

// Returns false when this copy is a duplicate and has destroyed its own object.
template <class T>
bool claim_single_instance(Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.world().destroy_immediate(&self.game_object());
        return false;
    }
    instance = Ref<T>(&self);
    self.world().dont_destroy_on_load(&self.game_object());
    return true;
}

template <class T>
void release_single_instance(Ref<T>& instance, T& self) {
    // When the kept copy is being destroyed the handle already reads empty; a duplicate leaves it.
    (void)self;
    if (!instance) instance.reset();
}

}  // namespace engine
