#pragma once
// The level selection: finds the wanted level's button in the scrolling list (or, without a wish,
// the highest open level), swipes the list until that button is wholly in view, taps it, then taps
// "Start". A wished level that is still locked gives way to the highest open one, with a logged
// error.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "engine/core/handle.h"
#include "engine/ui/rect.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

namespace autopilot {

struct LevelButton {
    engine::Ref<engine::Button> button;
    int level = 0;
    bool open = false;  // can be tapped (a locked level's button is not interactable)
    engine::Rect screen_rect;
};

// A scrolling list of buttons labelled with numbers, shown and not covered by anything.
struct LevelList {
    engine::Ref<engine::ScrollRect> scroll;
    engine::Rect view;  // the part of the list on screen
    std::vector<LevelButton> levels;
    // The open button to play: `wanted` if it is open, else the highest open level; null if none.
    const LevelButton* pick(std::optional<int> wanted) const;
    // Whether a tap at the button's centre presses it and all of it shows.
    bool in_view(const LevelButton& b) const;
};
std::optional<LevelList> read_level_list(engine::World& world);

class LevelChoice : public Player {
public:
    float swipe_seconds = 0.25f;
    float look_seconds = 0.5f;

    const char* name() const override { return "level"; }
    bool applies(engine::World& world) override;
    void act(Context& context) override;
    void stop(Context& context) override;

private:
    void swipe(Context& c, const LevelList& list, const LevelButton& target);

    int picked_ = 0;        // the level tapped last; 0 before any
    int warned_about_ = 0;  // the locked wish already reported
    float wait_ = 0.0f;     // unscaled seconds before the next move
    // The swipe under way: where the finger goes, in pixels per second.
    bool swiping_ = false;
    glm::vec2 swipe_to_{0.0f};
    float swipe_speed_ = 0.0f;
};

}  // namespace autopilot
