#pragma once
// Parts of the screen that the UI keeps clear of: overlays of another layer (the ads' banners) under
// or beside which no control may sit. Sources list their rects in screen pixels whenever asked, so
// the area always follows what is on screen; root canvases lay themselves out in safe_rect(), the
// screen less every reserved rect and a margin around it (canvas.h), so every screen keeps clear
// through its ordinary layout. A screen during which nothing may be drawn over the UI (a grown-up's
// check, a consent question) puts an AdFreeScreen on an object that is active while it shows; the
// layers ask ads_barred() before they draw.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/rect.h"

namespace engine {

class ReservedArea : public Service {
public:
    // A finger's width between a reserved rect and the nearest control.
    static constexpr float margin_px = 24.0f;

    // `list` appends the source's rects (screen pixels, origin top-left) to its argument.
    int add_source(std::function<void(std::vector<Rect>&)> list);
    void remove_source(int id);

    // Every source's rects, in the order the sources were added.
    const std::vector<Rect>& reserved() const;
    // The screen less every reserved rect, each kept `margin_px` away (see cut()).
    Rect safe_rect(glm::vec2 screen) const;

    // `safe` less `reserved` grown by `margin`: of the four sides, the cut that leaves the largest
    // rect. A rect that does not reach into `safe` leaves it as it is; one that covers it leaves none
    // (a zero-size rect at its centre).
    static Rect cut(Rect safe, Rect reserved, float margin = margin_px);

    // True while an AdFreeScreen is active and enabled.
    bool ads_barred() const { return barring_ > 0; }

private:
    friend class AdFreeScreen;
    int barring_ = 0;
    mutable std::vector<Rect> scratch_;
    struct Source {
        int id;
        std::function<void(std::vector<Rect>&)> list;
    };
    std::vector<Source> sources_;
    int next_id_ = 1;
};

// Marks a screen over which no ad may be drawn while its object is active.
class AdFreeScreen : public Component {
public:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
