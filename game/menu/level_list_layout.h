#pragma once
// Fits the level list to the screen, on the list's viewport object. As many whole columns as fit
// between the two page buttons show at once; the page buttons stand just outside them; a tile shows
// only as far as it lies within the view, so no tile is cut by the screen's edge or sits under a
// page button. Let go between columns (a drag of the list or its bar), the list settles on the
// nearest whole column.
//
// The tiles lie in `columns` columns `pitch` apart in the content, the first `margin` from its left
// edge; the content's width is the columns' span and a margin each side.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace engine

namespace game {

class MainMENU;

class LevelListLayout : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Scrollbar> bar;
    engine::Ref<engine::GameObject> arrows;  // child 0 ">" on the right, child 1 "<" on the left
    engine::Ref<MainMENU> menu;              // its levelPage follows the columns shown
    std::vector<engine::Ref<engine::GameObject>> tiles;

    int columns = 10;
    float pitch = 190.0f;
    float tile = 150.0f;
    float margin = 16.0f;      // content edge to the first tile, room for the chosen ring
    float arrow = 90.0f;       // page button size
    float arrow_gap = 10.0f;   // view to page button
    float screen_edge = 16.0f; // page button to the screen's edge

    // Columns that fit a canvas this wide (at least 1, at most `columns`).
    int fitting_columns(float canvas_width) const;
    int shown_columns() const { return shown_; }
    float view_width(int shown) const { return static_cast<float>(shown - 1) * pitch + tile + 2.0f * margin; }

    void late_update() override;

    // Moves the list to the whole column nearest where it is.
    void settle();

private:
    void lay_out(float canvas_width);
    void fade_tiles();

    int shown_ = 0;
    float laid_out_for_ = -1.0f;
};

}  // namespace game
