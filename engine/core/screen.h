#pragma once
// The drawable size in pixels. The backend keeps it current; the canvas and cameras read it.
#include <glm/glm.hpp>

#include "engine/core/world.h"

namespace engine {

struct Screen : Service {
    glm::vec2 size{1280.0f, 720.0f};
    float density = 1.0f;  // pixels per dp (a phone's is 2 to 3)
    float aspect() const { return size.y > 0.0f ? size.x / size.y : 1.0f; }
};

}  // namespace engine
