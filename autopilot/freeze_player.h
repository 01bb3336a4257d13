#pragma once
// Plays freeze tag on the green area as a child would: once the guidance arrow has gone (the child
// walked in) and the "Freeze!" button shows, it chases the nearest playmate on screen that is not
// frozen (a Character "playmate" not `selected`) with the on-screen stick, and taps "Freeze!" as
// soon as the button can be pressed. The way to a playmate is read off the screen: up is away from
// the viewer, as the stick's forward is.
//
// With no playmate to chase on screen it walks sideways until one shows; the walk keeps the frame
// the stick was pushed in, so every `regrip_seconds` (once the camera has come round) it lets go and
// pushes again, sideways from the new view, turning round in steps as a child would. If nothing seen (signs, markers, frozen playmates) moves on screen for `stuck_seconds`
// while pushing, it steps sideways for a moment; after `give_up_seconds` on one playmate without
// the button lighting up it chases another one for a while.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "autopilot/headway.h"

namespace engine {
class GameObject;
class ScreenTree;
struct ScreenNode;
}  // namespace engine

namespace autopilot {

// The "Freeze!" button while it is shown (usable or not); null otherwise.
const engine::ScreenNode* freeze_button(engine::ScreenTree& screen);

class FreezePlayer : public Player {
public:
    Headway headway{2.0f, 6.0f, 1.0f};
    float give_up_seconds = 7.0f;
    float other_seconds = 4.0f;  // how long the other playmate is chased before the nearest is again
    float tap_rest_seconds = 0.4f;
    float regrip_seconds = 2.5f;

    const char* name() const override { return "freeze"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

private:
    const engine::ScreenNode* choose(const std::vector<const engine::ScreenNode*>& playmates);

    bool playing_ = false;  // the game was seen on: the arrow gone, playmates in view
    const engine::GameObject* target_ = nullptr;  // compared only, never read
    const engine::GameObject* passed_ = nullptr;  // the playmate given up on for now
    float on_target_ = 0.0f;                      // game seconds chasing target_
    float passing_ = 0.0f;                        // game seconds left chasing another
    float searching_ = 0.0f;                      // game seconds walking sideways with nobody in view
    float rest_ = 0.0f;  // after a tap, until the press has landed
};

}  // namespace autopilot
