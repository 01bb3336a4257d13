#pragma once
// Decides on its scene's first frame whether to ask for a rating, by the wall-clock time since the
// last request (WallClock, "oldDateTime" in the text form of game/core/clock.h). In the menu scene
// the request comes at most once every 5 minutes; in a level-complete or level-failed scene on
// every visit. A scene index below 0 names no scene. "NeverRate" switches it off for good.
#include "engine/core/component.h"

namespace game {

class RatingManager : public engine::Component {
public:
    static constexpr long long wait_seconds = 5 * 60;

    int MenuSceneIndex = 1;
    int LevelCompleteSceneIndex = -1;
    int LevelFailedSceneIndex = -1;

    void start() override;

    // The rule itself, for the active scene; true when it showed the request.
    bool check();
};

}  // namespace game
