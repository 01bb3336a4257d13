#pragma once
// A screen canvas: the root of a UI tree, filling the whole screen. Its canvas units scale with the
// screen so a layout made for `reference_resolution` fits any window.
//
// Placement: the canvas writes its own Transform so that the world position of every UI object
// below it is its place in screen pixels (origin top-left, z 0): x right, y down on screen while
// canvas units run y up. So `transform().set_position({pointer, 0})` puts a UI object's pivot under
// the pointer. The canvas object is expected to be a root object.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;

class Canvas : public Component {
public:
    glm::vec2 reference_resolution{1280.0f, 720.0f};
    bool scale_with_screen_size = true;
    float match_width_or_height = 0.0f;  // 0 follows the width, 1 the height, between blends (log scale)
    // Keeps the whole reference area on screen instead: the smaller of the width's and the height's
    // scale, so a screen wider or taller than the reference only adds room around the layout.
    // Overrides match_width_or_height.
    bool expand = false;
    float constant_scale = 1.0f;         // used when not scaling with the screen
    int sort_order = 0;                  // higher draws later (on top) and takes hits first
    // A root canvas lays out in the screen less the reserved area (reserved_area.h), so that no
    // control comes under or beside an ad; false fills the whole screen (a canvas that holds no
    // control). Backdrops that should cover the whole screen anyway set RectTransform::bleeds.
    bool keeps_clear = true;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

    // Screen pixels per canvas unit.
    float scale_factor() const;
    glm::vec2 screen_size() const;
    // Where the canvas lies on screen, in pixels: the whole screen, or the part clear of the
    // reserved area.
    Rect layout_rect() const;
    glm::vec2 size() const;  // canvas units

    // True when no Canvas sits above it; a nested canvas is laid out as a plain element.
    bool is_root() const;
    // The root canvas above (or on) an object, or null.
    static Canvas* root_of(const GameObject& object);

    // Writes the Transform described above, where its values differ. Called by the layout; cheap.
    void apply_placement() const;

private:
    // scale_factor() for a layout rect of this size: callers that need both ask for the rect once
    // (it walks the reserved area's sources).
    float scale_for_layout(glm::vec2 layout_size) const;
    // scale_factor() as last computed, and what it was computed from.
    struct ScaleInputs {
        glm::vec2 screen, reference;
        float match;
    };
    mutable ScaleInputs scale_inputs_{};
    mutable bool expand_kept_ = false;
    mutable float scale_ = 1.0f;
    mutable bool scale_kept_ = false;
};

}  // namespace engine
