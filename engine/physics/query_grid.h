#pragma once
// Broad phase of the queries (capsule moves, ray casts): the colliders' bounds filed by slot in a
// uniform grid over x and z, so a query meets only the slots filed in the cells it covers. Bounds
// spanning many cells, or far out or not finite, go to a list that every query meets. A slot is
// filed again only when its bounds reach other cells, so still colliders cost nothing per frame.
#include <cstdint>
#include <vector>

#include "engine/physics/geometry_3d.h"

namespace engine {

class QueryGrid {
public:
    explicit QueryGrid(float cell_size = 4.0f);

    // Forgets every slot and makes room for `slots` of them, none filed.
    void reset(int slots);
    // Files the slot under the cells its bounds cover (again, if they changed cells).
    void place(int slot, const Aabb& bounds);

    // The slots that may meet `box`, ascending and each once: every slot whose filed bounds overlap
    // it is among them. False when the box spans too many cells; then `out` is left empty and the
    // caller looks at every slot.
    bool query(const Aabb& box, std::vector<int>& out);

private:
    struct Range {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive cells; x1 < x0 when not in the cells
        bool wide = false;                     // in wide_ instead
        bool operator==(const Range&) const = default;
    };
    bool range_of(const Aabb& b, int max_cells, Range& r) const;
    std::vector<int>& bucket(int x, int z);
    void file(int slot, const Range& r);
    void unfile(int slot, const Range& r);

    float inverse_cell_;
    std::vector<std::vector<int>> buckets_;  // cells hashed into a fixed table; sharing one only adds candidates
    std::vector<Range> ranges_;
    std::vector<int> wide_;
    std::vector<std::uint32_t> marks_;
    std::uint32_t mark_ = 0;
};

}  // namespace engine
