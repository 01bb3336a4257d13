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
    std::string label;            // "Test ad · banner", "Test ad · medium rectangle"; "Test ad" full-screen
    std::string detail;           // full-screen: the format, "interstitial", "rewarded" or "app open"
    bool full_screen = false;
    glm::ivec2 size_dp{0};
    PixelRect rect;
    AdAnchor anchor = AdAnchor::Bottom;  // banners
    // Full-screen: a square about a seventh of the screen's shorter side, in the first corner (top
    // left, top right, bottom left, bottom right, then the top and bottom middles) with no control of
    // the screen below within close_clearance_px when the ad opened, so a second tap closes nothing
    // else. Interstitial and app-open ads have it at once; a rewarded ad once watched, within
    // max_close_delay_seconds.
    std::optional<PixelRect> close_button;
    double seconds_to_reward = 0.0;         // rewarded, while being watched
};

}  // namespace engine
