#pragma once
// Broad phase: sorts bounding boxes along x and sweeps, so only boxes whose x ranges meet are
// compared. The order is kept between calls, so a scene that barely moves re-sorts in near-linear time.
#include <utility>
#include <vector>

#include "engine/physics/geometry_3d.h"

namespace engine {

class SweepAndPrune {
public:
    // Index pairs (i < j) of boxes that overlap on all three axes.
    void find_pairs(const std::vector<Aabb>& boxes, std::vector<std::pair<int, int>>& out);

private:
    std::vector<int> order_;
};

}  // namespace engine
