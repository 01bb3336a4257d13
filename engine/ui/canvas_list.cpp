#include "engine/ui/canvas_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void CanvasList::add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void CanvasList::remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> CanvasList::roots_in_draw_order() const {
    struct Keyed {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(canvases_.size());
    for (Canvas* c : canvases_)
        if (!c->game_object().destroyed() && c->is_root()) keyed.push_back({c, c->game_object().hierarchy_path()});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.canvas->sort_order != b.canvas->sort_order) return a.canvas->sort_order < b.canvas->sort_order;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.canvas);
    return out;
}

}  // namespace engine
