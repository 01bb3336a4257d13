#pragma once
// The balloon and shape pop lessons (12 and 13), on the object one level below the mini-game panel's
// root. Objects drift across the screen and the child taps those like the target shown in the top
// left corner: a right tap fills the bar by a tenth, a wrong one takes a tenth away (never below
// empty), and the right tap that finds the bar between 0.85 and 0.95 wins. Two seconds after that
// the game hands back and its panel is destroyed. The two lessons differ only in scene content and
// settings, among them the pop effect: `replaceSprite` shows the burst picture of the object's kind,
// else the object grows and fades.
//
// The drifting objects come from a pool made at start: one copy of each template in turn, hidden,
// under this object; none is created or destroyed during play. From 0.1 s after start, every 0.5 s,
// the first pooled object not shown is placed on a random start anchor and shown, drifting to the
// end anchor paired with it; a full pool skips the step. A tapped object stops and takes no more
// taps for a second, then goes back to the pool. After the win, taps still pop and sound, but the
// bar only runs on to full and nothing wins again. Every tap is noted as a "pop" move, ok when like
// the target, and plays `balloonPopClip`.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "engine/core/sprite.h"
#include "game/activity/activity.h"

namespace engine {
class Accessible;
class Image;
}  // namespace engine

namespace game {

class SoundManager;
class ScreenConfetti;

class ColorPopManager : public Activity {
public:
    ColorPopManager() : Activity("ColorPopManager", {CleanUp::DestroyPanelWithDelay, 0.0}) {}

    std::vector<engine::Ref<engine::GameObject>> pooledObjects;  // filled at start
    // Each builds one drifting object with a ColorObjectScript and an Image.
    std::vector<engine::Prefab> balloons;
    std::vector<engine::SpriteRef> poppedBalloons;       // by objectNo
    std::vector<engine::Ref<engine::GameObject>> targets;  // by objectNo; all hidden until start shows one
    // Children of this object, like the pooled objects; paired by index.
    std::vector<engine::Ref<engine::GameObject>> randomStartPositions;
    std::vector<engine::Ref<engine::GameObject>> respectiveEndPositions;
    int amountOfPoolObjects = 0;
    engine::Ref<engine::Image> fillBar;  // filled 0..1; its parent is a child of this object
    engine::Ref<engine::Accessible> progressMark;  // the bar's screen mark, labelled with its fill
    engine::Ref<ScreenConfetti> confetti;
    int targetObject = 0;
    float minSpeed = 1.0f, maxSpeed = 1.0f;  // canvas units per second
    bool addingProgressFill = false;
    bool reducingProgressFill = false;
    float t = 0.0f;
    float minFill = 0.0f, maxFill = 0.0f;
    engine::ClipPtr balloonPopClip;
    engine::ClipPtr victoryClip;
    engine::Ref<SoundManager> sm;
    bool replaceSprite = false;

    void start() override;
    // The bar animation: from minFill to maxFill in a third of a second.
    void update() override;

    void StartGame();
    void InitilizeBalloonPools();
    void GenerateBalloons();
    // The first pooled object that is not shown, or null.
    engine::GameObject* GetPoolObject();
    // A press on a drifting object; judged against the fill shown at that moment.
    void PopObject(engine::GameObject* go);
    engine::Sequence PopSequence(engine::Ref<engine::GameObject> go);
    engine::Sequence CompleteSequence();

    static constexpr double kFirstGeneration = 0.1, kGenerationEvery = 0.5;
    static constexpr float kStep = 0.1f;                   // a tap's share of the bar
    static constexpr float kWinAbove = 0.85f, kFull = 0.95f;
    static constexpr float kBarSpeed = 3.0f;               // animation progress per second
    static constexpr double kPoppedSeconds = 1.0, kCompleteWait = 2.0;

private:
    void play_once(const engine::ClipPtr& clip);
    // Shows `o` at the start anchor of lane `lane`, drifting to its end anchor.
    void show_on_lane(engine::GameObject& o, std::size_t lane);
    void animate_bar(float to);
    void show_progress();

    int shown_percent_ = -1;
    bool won_ = false;
};

}  // namespace game
