#include "engine/ui/canvas_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// Made before this list is kept, the layers outlive it (services go in reverse order).
CanvasList::CanvasList(World& world)
    : world_(world),
      layer_(world.service<ScreenLayers>().add(canvas_layer_order,
                                               [&world](ScreenDrawSink& sink) { draw_ui_graphics(world, sink); })) {}

CanvasList::~CanvasList() {
    if (ScreenLayers* layers = world_.find_service<ScreenLayers>()) layers->remove(layer_);
}

void CanvasList::add(Canvas& canvas) {
    // Adding twice has no effect, so a canvas can't appear twice in the draw order.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasList::remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void sort_in_draw_order(std::vector<Canvas*>& canvases) {
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    // Hierarchy paths cost a search of every sibling list on the way up: only canvases that share a
    // sort order need them.
    for (auto run = canvases.begin(); run != canvases.end();) {
        const int order = (*run)->sort_order;
        const auto end = std::find_if(run, canvases.end(), [order](const Canvas* c) { return c->sort_order != order; });
        // For sort orders 0, 5, 5, 7 only the two fives get here. Paths compare element by
        // element, and a parent's path, being a prefix, sorts before its child's.
        if (end - run > 1) {
            std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
            for (auto it = run; it != end; ++it) keyed.emplace_back((*it)->game_object().hierarchy_path(), *it);
            std::sort(keyed.begin(), keyed.end());
            for (const auto& k : keyed) *run++ = k.second;
        }
        run = end;
    }
}

std::vector<Canvas*> CanvasList::roots_in_draw_order() const {
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (Canvas* c : canvases_)
        if (!c->game_object().destroyed() && c->is_root()) out.push_back(c);
    sort_in_draw_order(out);
    return out;
}

}  // namespace engine
