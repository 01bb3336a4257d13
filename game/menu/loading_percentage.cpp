#include "game/menu/loading_percentage.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void LoadingPercentage::late_update() {
    if (!fill || !counter) return;
    // Truncated, so a bar that is not quite full never reads 100%.
    counter->text = std::to_string(static_cast<int>(fill->fill_amount() * 100.0f)) + "%";
}

}  // namespace game
