#include "engine/graphics/mesh_renderer.h"
