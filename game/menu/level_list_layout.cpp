/*
 * Fits the level list to the canvas width in whole columns, brings it to rest on a column edge and
 * fades tiles that are partly outside the view. late_update runs the steps in order: lay_out when
 * the width has changed, settle while no pointer is held, then fade_tiles, which reads the final
 * positions. It returns early without a RectTransform and a canvas, so the other methods use the
 * view unchecked.
 */
#include "game/menu/level_list_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "game/menu/main_menu.h"

namespace game {

int LevelListLayout::fitting_columns(float canvas_width) const {
    // The first tile with its margins is taken off beforehand, and each further column costs one
    // pitch. A room of 500 at a pitch of 200 gives 2 more, so 3 columns; a negative room still
    // gives 1.
    const float room = canvas_width - 2.0f * (screen_edge + arrow + arrow_gap) - (tile + 2.0f * margin);
    const int extra = static_cast<int>(std::floor(std::max(room, 0.0f) / pitch));
    return std::clamp(1 + extra, 1, columns);
}

void LevelListLayout::late_update() {
    auto* view = game_object().get_component<engine::RectTransform>();
    engine::Canvas* canvas = view ? view->canvas() : nullptr;
    if (!canvas) return;
    const float width = canvas->size().x;
    if (width != laid_out_for_) lay_out(width);
    if (!world().service<engine::Input>().pointer_held()) settle();
    fade_tiles();
}

void LevelListLayout::lay_out(float canvas_width) {
    laid_out_for_ = canvas_width;
    shown_ = fitting_columns(canvas_width);
    const float view_w = view_width(shown_), content_w = view_width(columns);
    auto* view = game_object().get_component<engine::RectTransform>();
    view->size_delta.x = view_w;
    if (engine::ScrollRect* s = scroll.get())
        if (engine::RectTransform* content = s->content.get()) content->size_delta.x = content_w;
    if (engine::GameObject* a = arrows.get(); a && a->child_count() >= 2) {
        const float x = view_w / 2.0f + arrow_gap + arrow / 2.0f;
        // Child 0 goes to the right of the view and child 1 to the left, each keeping its height.
        for (int k = 0; k < 2; ++k)
            if (auto* rt = a->child(k)->get_component<engine::RectTransform>())
                rt->set_anchored_position({k == 0 ? x : -x, rt->anchored_position().y});
    }
    if (engine::Scrollbar* b = bar.get()) {
        b->set_size(view_w / content_w);
        if (auto* track = b->game_object().get_component<engine::RectTransform>()) track->size_delta.x = view_w;  // under the list
    }
    if (MainMENU* m = menu.get())
        m->levelPage = shown_ < columns ? static_cast<float>(shown_) / static_cast<float>(columns - shown_) : 1.0f;
    view->sync();
}

void LevelListLayout::settle() {
    engine::ScrollRect* s = scroll.get();
    if (!s || shown_ >= columns) return;
    const float hidden_columns = static_cast<float>(columns - shown_);
    const float v = s->normalized_position().x;
    // With 2 hidden columns, 0.3 scales to 0.6, rounds to 1 and settles at 0.5.
    const float whole = std::round(v * hidden_columns) / hidden_columns;
    if (std::abs(whole - v) * hidden_columns * pitch < 0.5f) return;  // within half a canvas unit
    s->set_horizontal_normalized_position(whole);
}

void LevelListLayout::fade_tiles() {
    const auto* view = game_object().get_component<engine::RectTransform>();
    const engine::Rect vr = view->screen_rect();
    for (const engine::Ref<engine::GameObject>& t : tiles) {
        engine::GameObject* o = t.get();
        if (!o) continue;
        const auto* rt = o->get_component<engine::RectTransform>();
        auto* group = o->get_component<engine::CanvasGroup>();
        if (!rt || !group) continue;
        const engine::Rect r = rt->screen_rect();
        // Negative for a tile wholly outside the view, which the clamp below turns into 0. Only
        // the horizontal overlap counts.
        const float inside = std::min(r.max().x, vr.max().x) - std::max(r.min.x, vr.min.x);
        const float part = r.size.x > 0.0f ? std::clamp(inside / r.size.x, 0.0f, 1.0f) : 0.0f;
        // Whole within the view (a hair's slack for rounding): shown and tappable; partly in
        // while the list moves: faint and out of reach; out: gone.
        const bool whole = inside >= r.size.x - 0.5f;
        // Squaring makes tiles fade quickly: half inside gives 0.125.
        group->alpha = whole ? 1.0f : 0.5f * part * part;
        group->interactable = whole;
        group->blocks_raycasts = whole;
    }
}

}  // namespace game
