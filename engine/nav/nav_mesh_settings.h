#pragma once
// How static geometry is turned into a navigation mesh. Lengths in metres, angles in degrees.

namespace engine {

struct NavMeshSettings {
    float cell_size = 0.25f;     // horizontal voxel size
    float cell_height = 0.1f;    // vertical voxel size: mesh heights are accurate to about this
    float agent_radius = 0.4f;   // walkable area keeps this far from walls and edges
    float agent_height = 2.0f;   // headroom needed under overhangs
    float agent_climb = 0.4f;    // highest step walked up or down
    float max_slope = 45.0f;
    float min_region_area = 2.0f;  // square metres; smaller islands are dropped
    // Guard against runaway memory: the voxel grid may hold at most this many columns.
    long long max_grid_cells = 4096LL * 4096LL;
};

}  // namespace engine
