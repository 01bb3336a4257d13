#pragma once
// Rasterises navigation boxes and builds one Detour tile from them. Pure function of its input.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_box.h"
#include "engine/nav/nav_mesh_settings.h"

namespace engine {

struct NavTileData {
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> data;  // allocated for Detour; the mesh takes it over
    int size = 0;
    int polygon_count = 0;
    std::string error;  // empty on success
};

NavTileData build_nav_tile(const std::vector<NavBox>& boxes, const NavMeshSettings& settings);

}  // namespace engine
