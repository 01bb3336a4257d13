/*
 * Counts up from 1, returning the value before the increment.
 */
#include "engine/physics/collider_id.h"

namespace engine {

std::uint32_t next_collider_id() {
    static std::uint32_t next = 1;
    return next++;
}

}  // namespace engine
