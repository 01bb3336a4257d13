#pragma once
// Banner sizes in density-independent pixels (dp). The full-width adaptive size has no fixed width:
// it is resolved against the screen each time the overlay is laid out.
#include <glm/glm.hpp>

namespace engine {

enum class AdOrientation { Portrait, Landscape };

// Landscape when wider than tall.
AdOrientation orientation_of(glm::vec2 screen_size);

class AdSize {
public:
    enum class Kind { Fixed, FullWidthAdaptive };

    static AdSize banner() { return {320, 50}; }
    static AdSize medium_rectangle() { return {300, 250}; }
    static AdSize custom(int width_dp, int height_dp) { return {width_dp, height_dp}; }
    // As wide as the screen in `orientation`; 50 to 90 dp high, and no more than 15% of the screen
    // height unless that is below 50.
    static AdSize full_width_adaptive(AdOrientation orientation);

    Kind kind() const { return kind_; }
    AdOrientation orientation() const { return orientation_; }
    bool is_medium_rectangle() const { return kind_ == Kind::Fixed && width_ == 300 && height_ == 250; }
    // Size in dp on a screen of `screen_dp`.
    glm::ivec2 resolve(glm::vec2 screen_dp) const;

    bool operator==(const AdSize&) const = default;

private:
    AdSize(int w, int h) : width_(w), height_(h) {}
    Kind kind_ = Kind::Fixed;
    AdOrientation orientation_ = AdOrientation::Landscape;
    int width_ = 0;
    int height_ = 0;
};

// Where a banner sits: an anchor on the screen's edges, or a custom offset in dp from the top-left.
enum class AdAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };

struct AdPosition {
    AdPosition(AdAnchor a = AdAnchor::Bottom) : anchor(a) {}  // implicit: an anchor is a position
    static AdPosition custom(float x_dp, float y_dp) {
        AdPosition p(AdAnchor::Custom);
        p.offset_dp = {x_dp, y_dp};
        return p;
    }
    AdAnchor anchor;
    glm::vec2 offset_dp{0.0f};

    // Top-left corner in pixels of a box of `box_px` on a screen of `screen_px`.
    glm::vec2 place(glm::vec2 box_px, glm::vec2 screen_px, float density) const;
};

}  // namespace engine
