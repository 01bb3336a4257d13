/*
 * Pictures a product as `first` rows of `second` pictures and shows the verdict on a tap.
 * show_groups() works out one cell size, then reuses the rows and items already under `groups`,
 * switching on those it needs and off the rest. The two verdict methods are hooks that the base
 * quiz calls.
 */
#include "game/minigames/arithmetic/mutipication.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/minigames/arithmetic/quiz_buttons.h"

namespace game {

void Mutipication::show_verdict(bool right) {
    engine::Text* label = TorF.get();
    if (!label) return;
    label->text = right ? "TRUE" : "FALSE";
    label->colour = right ? glm::vec4(0.0f, 1.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}

void Mutipication::show_groups(bool show) {
    engine::GameObject* area = groups.get();
    if (!area) return;
    // The product picks the picture: with ten pictures, 3 x 4 = 12 takes index 2. The empty list
    // is caught first because a remainder by zero is undefined.
    const engine::SpriteRef picture =
        pictures.empty() ? engine::SpriteRef() : pictures[static_cast<std::size_t>(first * second) % pictures.size()];
    // Cells as large as the rows and columns allow, at most half the height and about square, so
    // the pictures of a row stand together as one group.
    const auto* frame = area->get_component<engine::RectTransform>();
    const glm::vec2 size = frame ? frame->size() : glm::vec2(0.0f);
    const float tall = size.x > 0.0f && size.y > 0.0f ? size.y / size.x : 0.33f;  // height over width
    const float h = std::min(0.96f / static_cast<float>(std::max(first, 1)), 0.5f);
    // `tall` turns a share of the height into a share of the width. For 3 rows of 4 with `tall`
    // 0.33, h is 0.32 and w is min(0.235, 0.127), so the rows run from 0.98 down to 0.02.
    const float w = std::min(0.94f / static_cast<float>(std::max(second, 1)), 1.2f * h * tall);
    const float top = 0.5f + 0.5f * h * static_cast<float>(first);
    const float left = 0.5f * (1.0f - w * static_cast<float>(second));
    for (int r = 0; r < area->child_count(); ++r) {
        engine::GameObject* row = area->child(r);
        const bool row_shown = show && r < first;
        row->set_active(row_shown);
        if (row_shown)
            if (auto* rt = row->get_component<engine::RectTransform>())
                rt->set_anchors({left, top - h * static_cast<float>(r + 1)},
                                {left + w * static_cast<float>(second), top - h * static_cast<float>(r)});
        for (int i = 0; i < row->child_count(); ++i) {
            engine::GameObject* item = row->child(i);
            const bool shown = row_shown && i < second;
            item->set_active(shown);
            if (!shown) continue;
            // Anchors are relative to the row, itself `second` cells wide, so item 2 of 4 spans
            // 0.5 to 0.75. A `second` of 0 never gets here, as no item is then shown.
            const float x = static_cast<float>(i) / static_cast<float>(second);
            if (auto* rt = item->get_component<engine::RectTransform>())
                rt->set_anchors({x, 0.0f}, {x + 1.0f / static_cast<float>(second), 1.0f});
            if (auto* image = item->get_component<engine::Image>()) image->sprite = picture;
        }
    }
}

void Mutipication::clear_verdict() { quiz::set_text(TorF.get(), ""); }

}  // namespace game
