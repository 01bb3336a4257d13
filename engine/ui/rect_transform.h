#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle by anchors, pivot, anchored
// position and size delta (the canvas fills the screen):
//   size         = parent size * (anchor_max - anchor_min) + size_delta
//   pivot place  = parent rect min + parent size * lerp(anchor_min, anchor_max, pivot) + anchored_position
// All in canvas units, y up. Every UI object carries one.
//
// The object's Transform mirrors the layout: its local position is the pivot place in the parent's
// frame, so world positions are screen pixels (see canvas.h). A layout sync (every accessor here,
// and twice a frame for all canvases) first adopts any change made to the Transform since the last
// sync (a set_position, a re-parent keeping world placement) as a new anchored position, then writes
// the Transform again. A sync whose inputs (anchors, pivot, size delta, the parent's rect, the
// Transform's local position) hold the same bits as at the last one keeps what it computed then, and
// the Transform is written only when its value changes. Transform scale and rotation are honoured
// (tweens scale buttons; a mark lies across a switch): screen_frame is the turned rect, screen_rect
// its bounding box, and the hit test is made in the object's own frame.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

// Which sides of a rect (canvas units run y up: bottom is the low y).
struct RectSides {
    bool left = false, right = false, bottom = false, top = false;
    static constexpr RectSides all() { return {true, true, true, true}; }
    static constexpr RectSides all_but_top() { return {true, true, true, false}; }
    bool any() const { return left || right || bottom || top; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size_delta{100.0f, 100.0f};
    // Sides pushed out to the screen's edges once laid out, so that a backdrop covers what the
    // layout clear of ads (canvas.h) leaves bare: the sky over the whole screen, the ground from its
    // line down to the foot of the screen and across it. For a backdrop or a dimmer, at any depth,
    // which holds no control; its children are laid out in the rect it ends with.
    RectSides bleeds{};

    glm::vec2 anchored_position() const;
    void set_anchored_position(glm::vec2 p);
    void set_anchors(glm::vec2 min, glm::vec2 max) { anchor_min = min; anchor_max = max; }
    // Stretches over the whole parent rect.
    void fill_parent();
    // Sets size_delta so the rect has this size in the current parent.
    void set_size(glm::vec2 size);
    glm::vec2 size() const;

    // In this object's own frame: canvas units, origin at the pivot.
    Rect rect() const;
    // Bounding box on screen, pixels with origin top-left.
    Rect screen_rect() const;
    // The rect on screen as its Transform turns it (about the pivot) and scales it.
    ScreenFrame screen_frame() const;
    bool contains_screen_point(glm::vec2 screen_point) const;

    // Between screen pixels and this object's frame.
    glm::vec2 screen_to_local(glm::vec2 screen_point) const;
    glm::vec2 local_to_screen(glm::vec2 local_point) const;
    // Where the pivot is on screen, and placing it there (keeps the anchors).
    glm::vec2 screen_position() const;
    void set_screen_position(glm::vec2 screen_point);
    // The anchored position that would put the pivot at this screen point.
    glm::vec2 screen_to_anchored_position(glm::vec2 screen_point) const;

    Canvas* canvas() const;

    // Brings size and Transform up to date. `parent_synced` skips the walk up (layout passes go down).
    void sync(bool parent_synced = false) const;
    // rect() as of the last sync, for walks that sync top-down themselves.
    Rect synced_rect() const { return {rect_min_, size_}; }

private:
    struct Frame {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
    };
    Frame parent_frame(bool parent_synced) const;
    // The whole screen in the parent's frame (the parent placed), for the sides that bleed.
    Frame screen_in_parent() const;

    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 size_{0.0f};
    mutable glm::vec2 rect_min_{0.0f};
    mutable glm::vec3 written_{0.0f};
    mutable bool placed_ = false;
    // The inputs of the last sync below a parent; `kept_` while they describe size_, rect_min_ and
    // written_ (a new anchored position or a sync as a root canvas drops it).
    struct Inputs {
        glm::vec2 anchor_min, anchor_max, pivot, size_delta, parent_min, parent_size, screen_min, screen_size;
        RectSides bleeds;
    };
    mutable Inputs inputs_{};
    mutable bool kept_ = false;
};

}  // namespace engine
