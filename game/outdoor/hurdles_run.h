#pragma once
// The hurdle race, on the race's root object. The checkpoints and the runners' lane movers
// (footballPOS, grandchildren of the root) start its two timed sequences, which run on the
// footballPOS that started them:
//   W8       shows CLOCK with its 30-second clip and hides it 28 seconds of game time later;
//   DONE(0)  counts a checkpoint; at the fifth count (the root starts at 1, so after four
//            checkpoints in any order) it waits 4 seconds, reports the errand, shows `player`,
//            hides CLOCK and hides the root;
//   DONE(1)  says what to do, and 1.5 seconds later sends every runner down its lane: the lane mover's default clip and
//            the runner's "Running".
// On its first frame the runners are stopped (their ColliderScript and capsule off), stood at the
// start of their lanes facing the far end, and play "Idle". `player` is the object the start
// checkpoint hides (the guidance arrow's, the last child of the child's character); left empty in
// the scene, the root takes that of the day's character on its first frame.
// When the child crosses the last checkpoint, `placeSign` (a screen text) shows the child's place
// among the runners ("1st!", "2nd!", ...) and the voice says it, until the race ends: a runner is
// ahead when its lane mover has carried it to the end of its lane.
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "game/activity/activity.h"

namespace game {

class hurdlesRUN : public Activity {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr double kClockSeconds = 28.0;
    static constexpr double kRunnersWait = 1.5;
    static constexpr double kEndWait = 4.0;
    static constexpr int kEndCount = 5;

    ObjectRef CLOCK;                 // clip "Clock_30Animation"
    std::vector<ObjectRef> CHAR_MY;  // the runners; clips "Idle", "Running", "Jump"
    std::array<ObjectRef, 2> POSES;  // [0] the lane movers, one child per runner; [1] the lanes' far ends
    int aa = 1;                      // checkpoints counted, from 1
    ObjectRef player;                // shown again when the race ends
    ObjectRef placeSign;             // shown with the place in its Text while the race ends

    // 1 + the runners that have run their whole lane by now.
    int place() const;
    // "1st!", "2nd!", "3rd!", "4th!", ...
    static std::string place_words(int place);   // on the sign: "1st!", "2nd!", ...
    static std::string place_spoken(int place);  // said: "You came first! Hooray!", "You came second! Well run!"

    hurdlesRUN() : Activity("hurdlesRUN", {CleanUp::HideObject, 0.0}) {}

    void start() override;

    engine::Sequence W8();
    engine::Sequence DONE(int a);

private:
    bool runners_off_ = false;
};

}  // namespace game
