/*
 * Works out banner geometry in two steps: AdSize::resolve turns a size into dp for a given screen,
 * and AdPosition::place finds the top-left pixel for a box already converted to pixels.
 */
#include "engine/ads/ad_size.h"

#include <algorithm>
#include <cmath>

namespace engine {

AdOrientation orientation_of(glm::vec2 screen_size) {
    // A square screen counts as portrait.
    return screen_size.x > screen_size.y ? AdOrientation::Landscape : AdOrientation::Portrait;
}

AdSize AdSize::full_width_adaptive(AdOrientation orientation) {
    AdSize s(0, 0);
    s.kind_ = Kind::FullWidthAdaptive;
    s.orientation_ = orientation;
    return s;
}

glm::ivec2 AdSize::resolve(glm::vec2 screen_dp) const {
    if (kind_ == Kind::Fixed) return {width_, height_};
    // The requested orientation picks the width, not the way the screen is held now.
    const float long_side = std::max(screen_dp.x, screen_dp.y);
    const float short_side = std::min(screen_dp.x, screen_dp.y);
    const bool landscape = orientation_ == AdOrientation::Landscape;
    const float width = landscape ? long_side : short_side;
    const float height = landscape ? short_side : long_side;
    // A 360 by 800 portrait screen gives 56.25, rounded to 56, below the 15% limit of 120. In
    // landscape, 800 wide gives 125, capped to 90, then cut to 54 by 15% of 360.
    float h = std::min(std::round(width * 50.0f / 320.0f), 90.0f);
    h = std::max(std::min(h, std::round(height * 0.15f)), 50.0f);
    return {static_cast<int>(std::round(width)), static_cast<int>(h)};
}

glm::vec2 AdPosition::place(glm::vec2 box, glm::vec2 screen, float density) const {
    const float left = 0.0f, right = screen.x - box.x, mid_x = (screen.x - box.x) * 0.5f;
    const float top = 0.0f, bottom = screen.y - box.y, mid_y = (screen.y - box.y) * 0.5f;
    switch (anchor) {
        case AdAnchor::Top: return {mid_x, top};
        case AdAnchor::Bottom: return {mid_x, bottom};
        case AdAnchor::TopLeft: return {left, top};
        case AdAnchor::TopRight: return {right, top};
        case AdAnchor::BottomLeft: return {left, bottom};
        case AdAnchor::BottomRight: return {right, bottom};
        case AdAnchor::Center: return {mid_x, mid_y};
        // Only Custom reads offset_dp, and only here does density matter.
        case AdAnchor::Custom: return offset_dp * density;
    }
    return {mid_x, bottom};
}

}  // namespace engine
