/*
 * Finds overlapping boxes by sorting them on min x and comparing each with those that start before
 * it ends, keeping the order in order_ for the next call.
 */
#include "engine/physics/sweep_and_prune.h"

#include <algorithm>

namespace engine {

void SweepAndPrune::find_pairs(const std::vector<Aabb>& boxes, std::vector<std::pair<int, int>>& out) {
    out.clear();
    const int n = static_cast<int>(boxes.size());
    // A changed count makes the old indices unusable, so sorting starts again from slot order.
    if (static_cast<int>(order_.size()) != n) {
        order_.resize(n);
        for (int i = 0; i < n; ++i) order_[i] = i;
    }
    // Insertion sort: near-linear on the almost sorted order of the last call.
    for (int i = 1; i < n; ++i) {
        const int v = order_[i];
        const float key = boxes[v].min.x;
        int j = i - 1;
        while (j >= 0 && boxes[order_[j]].min.x > key) {
            order_[j + 1] = order_[j];
            --j;
        }
        order_[j + 1] = v;
    }
    for (int i = 0; i < n; ++i) {
        const Aabb& a = boxes[order_[i]];
        for (int j = i + 1; j < n; ++j) {
            const Aabb& b = boxes[order_[j]];
            // Later boxes start no earlier, so if a ends at 5 and b starts at 6, none after b can
            // reach a.
            if (b.min.x > a.max.x) break;
            if (a.overlaps(b)) out.emplace_back(std::min(order_[i], order_[j]), std::max(order_[i], order_[j]));
        }
    }
}

}  // namespace engine
