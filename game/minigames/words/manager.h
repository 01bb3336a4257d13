#pragma once
// The word-arranging game, on the object named "MANAGER" one level below the mini-game panel's
// root. Of its exercise panels (at least eight, all hidden at first) a game plays two different
// ones, drawn at start; `value` counts the words still to place in the one shown, as its
// get_values sets it. When the second panel's last word is placed, the game hands back and the
// panel is destroyed 0.2 s later.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/activity/activity.h"

namespace game {

class MANAGER : public Activity {
public:
    // The last word's placing is seen before the panel goes.
    static constexpr double kPanelGoesSeconds = 0.2;
    MANAGER() : Activity("MANAGER", {CleanUp::DestroyPanelWithDelay, kPanelGoesSeconds}) {}

    std::vector<engine::Ref<engine::GameObject>> geometric_PANEL;
    int panel_on = 0;
    int NXT = 1;  // the current exercise of this game, 1-based
    // The panel order: five different indices 0 to 7; exercises 1 and 2 are array[0] and array[1].
    std::array<int, 5> array{};
    int value = 0;  // words still to place in the panel shown

    void start() override;

    void fun();
    void MAIN();
    void W8_NXT_PANEL();
};

}  // namespace game
