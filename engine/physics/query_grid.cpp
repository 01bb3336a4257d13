/*
 * Files slots by the x and z cells their bounds cover and gathers them again for a query box,
 * ignoring height. reset sizes the tables and must come before place, which moves a slot only when
 * its cell range changes. query then collects the covered buckets and the wide list, using marks
 * to take each slot once.
 */
#include "engine/physics/query_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kBuckets = 1024;           // a power of two
constexpr int kMaxCellsPerSlot = 64;     // bounds spanning more go to the wide list
constexpr int kMaxCellsPerQuery = 1024;  // a query spanning more looks at everything
constexpr float kFar = 1.0e6f;           // cells are counted in ints: bounds beyond this are wide

}  // namespace

QueryGrid::QueryGrid(float cell_size) : inverse_cell_(1.0f / cell_size), buckets_(kBuckets) {}

void QueryGrid::reset(int slots) {
    for (auto& b : buckets_) b.clear();
    wide_.clear();
    ranges_.assign(static_cast<std::size_t>(slots), Range{});
    marks_.assign(static_cast<std::size_t>(slots), 0);
    mark_ = 0;
}

bool QueryGrid::range_of(const Aabb& b, int max_cells, Range& r) const {
    // Written so that NaN fails too.
    if (!(b.min.x >= -kFar && b.max.x <= kFar && b.min.z >= -kFar && b.max.z <= kFar && b.min.x <= b.max.x &&
          b.min.z <= b.max.z))
        return false;
    // Floor, not truncation: with cells of 4, x = -1 belongs to cell -1, while a plain cast would
    // put it in cell 0.
    r.x0 = static_cast<int>(std::floor(b.min.x * inverse_cell_));
    r.x1 = static_cast<int>(std::floor(b.max.x * inverse_cell_));
    r.z0 = static_cast<int>(std::floor(b.min.z * inverse_cell_));
    r.z1 = static_cast<int>(std::floor(b.max.z * inverse_cell_));
    r.wide = false;
    // Widened because a box at the limits covers about 500001 cells per axis with cells of 4, and
    // that product overflows an int.
    return static_cast<long long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) <= max_cells;
}

std::vector<int>& QueryGrid::bucket(int x, int z) {
    const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    // The mask picks a bucket only because kBuckets is a power of two. Negative cells wrap to
    // unsigned, which is well defined.
    return buckets_[h & (kBuckets - 1)];
}

void QueryGrid::file(int slot, const Range& r) {
    if (r.wide) {
        wide_.push_back(slot);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) bucket(x, z).push_back(slot);
}

// Removes one entry per cell, matching file: when two cells share a bucket, the slot was pushed
// there twice and is dropped twice.
void QueryGrid::unfile(int slot, const Range& r) {
    auto drop = [slot](std::vector<int>& v) {
        auto it = std::find(v.begin(), v.end(), slot);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (r.wide) {
        drop(wide_);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) drop(bucket(x, z));
}

void QueryGrid::place(int slot, const Aabb& bounds) {
    Range r;
    // All wide ranges are written alike, so a slot that stays wide compares equal and is not filed
    // again.
    if (!range_of(bounds, kMaxCellsPerSlot, r)) r = Range{0, 0, -1, -1, true};
    Range& old = ranges_[static_cast<std::size_t>(slot)];
    if (r == old) return;
    // For a slot not yet filed, the default range is empty and this does nothing.
    unfile(slot, old);
    file(slot, r);
    old = r;
}

bool QueryGrid::query(const Aabb& box, std::vector<int>& out) {
    out.clear();
    Range r;
    if (!range_of(box, kMaxCellsPerQuery, r)) return false;
    if (++mark_ == 0) {  // wrapped: old marks could look current
        std::fill(marks_.begin(), marks_.end(), 0);
        mark_ = 1;
    }
    auto take = [&](int slot) {
        std::uint32_t& m = marks_[static_cast<std::size_t>(slot)];
        if (m == mark_) return;
        m = mark_;
        out.push_back(slot);
    };
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z)
            for (int slot : bucket(x, z)) take(slot);
    for (int slot : wide_) take(slot);
    std::sort(out.begin(), out.end());
    return true;
}

}  // namespace engine
