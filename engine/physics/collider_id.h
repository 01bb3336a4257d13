#pragma once
#include <cstdint>

namespace engine {

// Unique over the program's life (2D and 3D alike), so a contact pair never mistakes a new collider
// for one that lived at the same address.
std::uint32_t next_collider_id();

}  // namespace engine
