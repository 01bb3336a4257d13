#pragma once
// An erasable layer: it shows its surface sprite and turns transparent wherever a finger rubs it,
// so whatever is drawn below shows through (a scratch card).
//
// The layer keeps a cover mask at the surface's pixel size (255 covered, 0 cleared). The finger
// clears it with a soft round brush: between two pointer samples the whole capsule they span is
// cleared, so a stroke leaves no gaps however fast it moves. The share of cleared pixels is kept as
// the mask changes, counted over the drawing's own pixels (the surface's opaque ones, not a
// transparent margin), and `on_complete` fires once when it reaches `complete_share`: called in the
// pointer event (or scratch() call) that crosses it, and not again until a new surface or reset().
//
// The renderer keeps a GPU copy of the mask and uploads only what changed since it last looked
// (ScratchMask::dirty), so rubbing costs the rows and columns the brush touched.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/sprite.h"
#include "engine/graphics/scratch_mask.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class ScratchLayer : public Graphic, public PointerDownHandler, public DragHandler {
public:
    // A pixel counts as cleared once its cover is below this.
    static constexpr std::uint8_t cleared_below = 128;
    // A surface pixel belongs to the drawing from this alpha up.
    static constexpr std::uint8_t drawing_alpha = 128;

    float brush_radius = 40.0f;   // canvas units
    float brush_softness = 0.4f;  // outer share of the radius over which the brush fades out
    float complete_share = 0.85f;
    // The mask of a surface without pixels (a named sprite), all of it counted.
    glm::ivec2 named_mask_size{256, 256};
    Event<> on_complete;

    // Covers the layer with `sprite` (null: nothing to show, nothing to scratch).
    void set_surface(SpriteRef sprite);
    const SpriteRef& surface() const { return surface_; }
    // Covers everything again and re-arms on_complete.
    void reset();

    // Clears along the segment between two screen points (pixels, origin top-left); from == to dabs.
    void scratch(glm::vec2 from, glm::vec2 to);

    // Cleared pixels of the drawing over all its pixels, 0 to 1.
    float cleared_share() const;
    bool completed() const { return completed_; }
    long long drawing_pixels() const { return counted_total_; }
    glm::ivec2 mask_size() const { return mask_ ? glm::ivec2(mask_->width, mask_->height) : glm::ivec2(0); }
    std::uint8_t cover_at(int x, int y) const;
    const std::shared_ptr<ScratchMask>& mask() const { return mask_; }

    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    // Clears the capsule from a to b, in mask pixels, with the brush `radius` mask pixels wide on
    // each axis.
    void clear_capsule(glm::vec2 a, glm::vec2 b, glm::vec2 radius);
    glm::vec2 to_mask(glm::vec2 screen_point) const;

    SpriteRef surface_;
    std::shared_ptr<ScratchMask> mask_;
    std::vector<std::uint8_t> counted_;  // 1 where the pixel belongs to the drawing
    long long counted_total_ = 0;
    long long counted_cleared_ = 0;
    bool completed_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace engine
