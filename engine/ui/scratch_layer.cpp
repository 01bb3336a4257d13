/*
 * Wears a cover mask away along pointer strokes and reports once when enough of it is gone.
 * Setting a surface builds a fully covered mask and marks which of its pixels count towards
 * completion. Pointer events pass through scratch, which converts the stroke to mask pixels;
 * clear_capsule then lowers the cover and updates the tally. The mask, the counted flags and the
 * two totals belong together and are rebuilt as one.
 */
#include "engine/ui/scratch_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

// The old state is dropped before the null check, so an empty surface leaves no mask, a cleared
// share of 0 and strokes that do nothing.
void ScratchLayer::set_surface(SpriteRef sprite) {
    surface_ = std::move(sprite);
    completed_ = false;
    counted_cleared_ = 0;
    counted_total_ = 0;
    counted_.clear();
    mask_.reset();
    if (!surface_) return;

    // A pixel buffer shorter than four bytes per pixel is treated as absent, which keeps the alpha
    // loop below within it.
    const bool pixels = surface_->has_pixels() &&
                        surface_->rgba->size() >= std::size_t(surface_->width) * std::size_t(surface_->height) * 4;
    const glm::ivec2 size = pixels ? glm::ivec2(surface_->width, surface_->height) : glm::max(named_mask_size, glm::ivec2(1));
    const std::size_t n = std::size_t(size.x) * std::size_t(size.y);
    auto mask = std::make_shared<ScratchMask>();
    mask->width = size.x;
    mask->height = size.y;
    mask->cover.assign(n, 255);
    mask->dirty = {0, 0, size.x, size.y};
    mask_ = std::move(mask);

    counted_.assign(n, 0);
    if (pixels) {
        const std::uint8_t* rgba = surface_->rgba->data();
        for (std::size_t i = 0; i < n; ++i) {
            // Stores 0 or 1, so the flags can be added straight into the totals.
            counted_[i] = rgba[i * 4 + 3] >= drawing_alpha;
            counted_total_ += counted_[i];
        }
    }
    // Nothing opaque to count (or no pixels to tell): the whole layer is the drawing.
    if (counted_total_ == 0) {
        std::fill(counted_.begin(), counted_.end(), std::uint8_t(1));
        // With a mask present the total is thus above zero.
        counted_total_ = static_cast<long long>(n);
    }
}

// The parameter is taken by value, so surface_ is copied before set_surface moves it back into
// place.
void ScratchLayer::reset() { set_surface(surface_); }

float ScratchLayer::cleared_share() const {
    return counted_total_ > 0 ? static_cast<float>(double(counted_cleared_) / double(counted_total_)) : 0.0f;
}

std::uint8_t ScratchLayer::cover_at(int x, int y) const {
    // Points off the mask, or any point without a mask, read as fully covered.
    if (!mask_ || x < 0 || y < 0 || x >= mask_->width || y >= mask_->height) return 255;
    return mask_->cover[std::size_t(y) * std::size_t(mask_->width) + std::size_t(x)];
}

// Needs a mask and a rect with non-zero sides, which scratch checks first. With min.y -50, height
// 100 and 200 mask rows, a local y of 25 lands on row 50.
glm::vec2 ScratchLayer::to_mask(glm::vec2 screen_point) const {
    const RectTransform* rt = rect_transform();
    const Rect r = rt->rect();
    const glm::vec2 local = rt->screen_to_local(screen_point);
    // Mask rows run top first while canvas units run up.
    return {(local.x - r.min.x) / r.size.x * float(mask_->width), (r.max().y - local.y) / r.size.y * float(mask_->height)};
}

void ScratchLayer::scratch(glm::vec2 from, glm::vec2 to) {
    const RectTransform* rt = rect_transform();
    if (!mask_ || !rt) return;
    const Rect r = rt->rect();
    // Written as negated comparisons so that NaN is turned away too; these values become divisors
    // later.
    if (!(r.size.x > 0.0f) || !(r.size.y > 0.0f) || !(brush_radius > 0.0f)) return;
    // One radius in canvas units becomes two in mask pixels: radius 10 on a 200 by 100 rect with a
    // 100 by 100 mask gives 5 across and 10 down.
    const glm::vec2 radius{brush_radius * float(mask_->width) / r.size.x, brush_radius * float(mask_->height) / r.size.y};
    clear_capsule(to_mask(from), to_mask(to), radius);
    if (!completed_ && cleared_share() >= complete_share) {
        // Set before the call, so a handler that scratches again cannot fire it twice, and one
        // that resets the layer keeps its fresh state.
        completed_ = true;
        on_complete.invoke();
    }
}

void ScratchLayer::clear_capsule(glm::vec2 a, glm::vec2 b, glm::vec2 radius) {
    ScratchMask& m = *mask_;
    const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - radius.x)));
    const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - radius.y)));
    // The upper bounds are exclusive, and clipping to the mask keeps the row pointers below in
    // range.
    const int x1 = std::min(m.width, int(std::ceil(std::max(a.x, b.x) + radius.x)) + 1);
    const int y1 = std::min(m.height, int(std::ceil(std::max(a.y, b.y) + radius.y)) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    // In brush units the brush is a unit circle whatever the layer's aspect; the cover rises from 0
    // at `inner` to 255 at the rim along a smoothstep.
    const glm::vec2 inv = 1.0f / radius;
    const glm::vec2 start = a * inv, along = (b - a) * inv;
    const float length2 = glm::dot(along, along);
    // A tap has no length; the zero here pins h to 0, so the capsule becomes a plain circle.
    const float inv_length2 = length2 > 0.0f ? 1.0f / length2 : 0.0f;
    const float inner = 1.0f - std::clamp(brush_softness, 0.0f, 1.0f);
    const float inv_band = inner < 1.0f ? 1.0f / (1.0f - inner) : 0.0f;

    // Starts inside out, so the first changed pixel sets all four sides.
    PixelBox changed{x1, y1, x0, y0};
    for (int y = y0; y < y1; ++y) {
        const float qy = (float(y) + 0.5f) * inv.y - start.y;
        std::uint8_t* row = &m.cover[std::size_t(y) * std::size_t(m.width)];
        const std::uint8_t* counted = &counted_[std::size_t(y) * std::size_t(m.width)];
        bool row_changed = false;
        for (int x = x0; x < x1; ++x) {
            const float qx = (float(x) + 0.5f) * inv.x - start.x;
            // How far along the stroke the nearest point lies, from 0 at its start to 1 at its
            // end.
            const float h = std::clamp((qx * along.x + qy * along.y) * inv_length2, 0.0f, 1.0f);
            const float dx = qx - along.x * h, dy = qy - along.y * h;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= 1.0f) continue;
            std::uint8_t cover = 0;
            const float d = std::sqrt(d2);
            if (d > inner) {
                const float t = (d - inner) * inv_band;
                // Halfway through the soft band, t = 0.5 gives a cover of 128.
                cover = std::uint8_t(255.0f * t * t * (3.0f - 2.0f * t) + 0.5f);
            }
            std::uint8_t& c = row[x];
            // Cover only goes down between resets, so each pixel crosses cleared_below at most
            // once and overlapping strokes never count it twice.
            if (cover >= c) continue;
            if (c >= cleared_below && cover < cleared_below) counted_cleared_ += counted[x];
            c = cover;
            changed.x0 = std::min(changed.x0, x);
            changed.x1 = std::max(changed.x1, x + 1);
            row_changed = true;
        }
        if (row_changed) {
            changed.y0 = std::min(changed.y0, y);
            changed.y1 = std::max(changed.y1, y + 1);
        }
    }
    m.dirty.add(changed);
}

void ScratchLayer::on_pointer_down(const PointerEvent& e) {
    last_ = e.position;
    scratch(e.position, e.position);
}

void ScratchLayer::on_drag(const PointerEvent& e) {
    // Starting from the previous position joins the strokes, so a fast drag leaves no gaps.
    scratch(last_, e.position);
    last_ = e.position;
}

}  // namespace engine
