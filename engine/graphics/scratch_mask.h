#pragma once
// The cover mask of an erasable layer as plain data: 255 covered, 0 cleared, one byte a pixel. The
// layer that owns it writes it and marks what changed; a renderer's GPU copy takes the changes
// (`take_dirty`) and uploads only those rows and columns. A new surface or a reset makes a new mask,
// so a copy keyed on it starts afresh.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Pixels [x0, x1) x [y0, y1); empty when either range is.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void add(const PixelBox& other) {
        if (other.empty()) return;
        if (empty()) {
            *this = other;
            return;
        }
        x0 = std::min(x0, other.x0);
        y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1);
        y1 = std::max(y1, other.y1);
    }
};

struct ScratchMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cover;  // width * height, top row first
    PixelBox dirty;                   // changed since the GPU copy last took it

    PixelBox take_dirty() {
        const PixelBox d = dirty;
        dirty = {};
        return d;
    }
};

}  // namespace engine
