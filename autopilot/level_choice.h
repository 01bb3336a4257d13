#pragma once
// The level selection: finds the wanted level's button in the scrolling list (or, without a wish,
// the highest open level), swipes the list until that button is wholly in view, taps it, then taps
// "Start". A wished level that is still locked gives way to the highest open one, with a logged
// error.
//
// On the screen: a List (its rect is the part that shows) and, inside it, Buttons whose labels are
// level numbers, enabled while open. Levels off the screen are not listed, so the player remembers
// where the ones it has seen went as the list moved, and swipes on to look for the others: towards
// the higher numbers first, until the list stops moving. Levels open in order, so a locked level
// right after an open one says that one is the highest.
#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "engine/ui/rect.h"

namespace engine {
class ScreenTree;
struct ScreenNode;
}  // namespace engine

namespace autopilot {

struct LevelButton {
    int level = 0;
    bool open = false;  // can be tapped (a locked level's button is not)
    bool reachable = false;
    engine::Rect rect;
};

// A scrolling list of buttons labelled with numbers, shown and taking drags at its centre.
struct LevelList {
    engine::Rect view;      // the part of the list on screen
    bool sideways = true;   // scrolls left and right (the list is wider than tall)
    std::vector<LevelButton> levels;
    // Whether a tap at the button's centre presses it and all of it shows.
    bool in_view(const LevelButton& b) const;
};
std::optional<LevelList> read_level_list(engine::ScreenTree& screen, glm::vec2 screen_size);

class LevelChoice : public Player {
public:
    float swipe_seconds = 0.25f;
    float look_seconds = 0.5f;

    const char* name() const override { return "level"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

private:
    struct Seen {
        glm::vec2 centre{0.0f};  // where it is now, if the list moved as the levels still seen did
        bool open = false;
    };
    void remember(const LevelList& list);
    // The level to play once it is known; 0 while the list must be looked through further (then
    // `explore_` says which way, if any).
    int choose(Context& c);
    // Which way along `axis` (+1 or -1) the levels lie that are higher (direction +1) or lower (-1)
    // than those seen; along +axis while too few are seen to tell.
    int towards(int direction, glm::vec2 axis) const;
    void swipe(Context& c, const LevelList& list, const engine::ScreenNode& node, glm::vec2 shift, int direction);

    std::map<int, Seen> seen_;
    int explore_ = 0;
    bool end_[2] = {false, false};  // the list went as far as it goes: [0] towards lower numbers
    int picked_ = 0;                // the level tapped last; 0 before any
    int warned_about_ = 0;          // the locked wish already reported
    float wait_ = 0.0f;             // unscaled seconds before the next move
    // The swipe under way: where the finger goes, in pixels per second, and which way it looked.
    bool swiping_ = false;
    glm::vec2 swipe_to_{0.0f};
    float swipe_speed_ = 0.0f;
    glm::vec2 swiped_{0.0f};
    int swipe_direction_ = 0;       // +1 looking for higher numbers, -1 lower, 0 bringing one in view
    bool check_moved_ = false;      // the next reading tells how far the last swipe moved the list
};

}  // namespace autopilot
