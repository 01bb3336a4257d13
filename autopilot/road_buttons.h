#pragma once
// The screens of the road around the school day that a single button moves on: the consent splash
// ("Allow", or "Don't allow"), the main menu's "Play", and the level-complete panel's "Menu".
#include <memory>

#include "autopilot/panel_buttons.h"

namespace autopilot {

// The consent splash's answer. The loading screen then covers the panel until the menu opens.
class ConsentPlayer : public PanelButtons {
public:
    explicit ConsentPlayer(bool decline = false) : PanelButtons({decline ? "Don't allow" : "Allow"}, "consent") {}
};

// The main menu's play button; the menu then shows its loading panel on the way to the carousel.
class MenuPlayer : public PanelButtons {
public:
    MenuPlayer() : PanelButtons({"Play"}, "menu") {}
};

// Back to the menu from the level-complete panel (the pause panel's "Menu" is not this one).
class LevelCompletePlayer : public PanelButtons {
public:
    LevelCompletePlayer() : PanelButtons({"Menu"}, "level complete") { look_seconds = 3.0f; }
    bool applies(Context& context) override;
};

}  // namespace autopilot
