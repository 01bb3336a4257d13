#pragma once
// A visible offline ad (a labelled test ad) as plain data, for a renderer to draw above every scene.
// Rectangles are in screen pixels, origin top-left, like pointer positions.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/ads/ad_format.h"
#include "engine/ads/ad_size.h"

namespace engine {

struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

struct AdOverlay {
    AdFormat format = AdFormat::Banner;
    std::string unit_id;
    std::string label;            // e.g. "Test ad · banner"
    bool full_screen = false;
    glm::ivec2 size_dp{0};
    PixelRect rect;
    AdAnchor anchor = AdAnchor::Bottom;  // banners
    std::optional<PixelRect> close_button;  // full-screen; a rewarded ad gets it once watched
    double seconds_to_reward = 0.0;         // rewarded, while being watched
};

}  // namespace engine
