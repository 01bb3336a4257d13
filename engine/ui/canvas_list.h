#pragma once
// The world's enabled canvases on active objects, kept up to date as they are enabled and disabled,
// so that the UI's layout, hits and drawing need not walk the whole world every frame to find them.
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Canvas;

// By sort order and, for equal orders, in hierarchy order.
void sort_in_draw_order(std::vector<Canvas*>& canvases);

// It hands the canvases' look to the renderer as the screen layer of order `canvas_layer_order`.
class CanvasList : public Service {
public:
    explicit CanvasList(World& world);
    ~CanvasList() override;
    CanvasList(const CanvasList&) = delete;
    CanvasList& operator=(const CanvasList&) = delete;

    void add(Canvas& canvas);
    void remove(Canvas& canvas);

    // The root canvases, by sort order and, for equal orders, in hierarchy order (as a walk of the
    // world from its first root would meet them).
    std::vector<Canvas*> roots_in_draw_order() const;

private:
    World& world_;
    int layer_ = 0;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
