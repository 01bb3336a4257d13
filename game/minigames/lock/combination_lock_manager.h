#pragma once
// The combination lock (lesson 14), on the game's object one level below the mini-game panel. Two
// stages: the dial (LockSystem takes the three numbers), then the safe, whose handle (`roller`)
// the child turns until it points strictly between 170 and 190 degrees. That opens the safe: the
// confetti and `victoryClip` play, an "open" move is noted, and two seconds of game time later the
// game hands back and the panel is destroyed. At most one of the three hints shows at a time.
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/activity/activity.h"

namespace game {

class ScreenConfetti;

class CombinationLockManager : public Activity {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    CombinationLockManager() : Activity("CombinationLockManager", {CleanUp::DestroyPanelWithDelay, 0.0}) {}

    ObjectRef locker;
    ObjectRef combinationLock;
    ObjectRef combinationLockUI;
    ObjectRef lockerButtonTutorial, lockerRollerTutorial, combinationLockTutorial;
    bool canRotateRoller = true;  // the handle is live and watched
    ObjectRef roller;             // the object of the RotateObj under `locker`, found when enabled
    engine::Ref<ScreenConfetti> confetti;
    engine::ClipPtr victoryClip;
    // The closed door (with the handle) and what the safe holds, swapped when it opens.
    ObjectRef lockerDoor, lockerInside;

    void on_enable() override;
    void update() override;  // watches the handle

    void GoToCombinationLock();
    void CheckForTutorial(engine::GameObject* go);
    void CombinationLockSuccess();
    void OpenSafe();
    engine::Sequence CompleteSequence();
};

}  // namespace game
