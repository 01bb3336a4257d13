/*
 * Keeps the layers sorted as they are added, so reading them needs no sort.
 */
#include "engine/graphics/screen_layer.h"

#include <algorithm>

namespace engine {

int ScreenLayers::add(int order, Layer layer) {
    // Lands past equal orders: adding 5 to 0, 5, 9 inserts at index 2.
    const auto above = std::upper_bound(layers_.begin(), layers_.end(), order,
                                        [](int o, const Entry& e) { return o < e.order; });
    layers_.insert(above, Entry{next_id_, order, std::move(layer)});
    return next_id_++;
}

void ScreenLayers::remove(int id) {
    std::erase_if(layers_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
