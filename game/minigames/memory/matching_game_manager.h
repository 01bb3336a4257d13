#pragma once
// The memory game (lesson 11), on the object one level below the mini-game panel's root. Of its
// prepared layouts (`games`, three pairs each) one is shown per play; the child turns cards two at
// a time. A wrong pair turns the earlier card face down and keeps the later one up as the new
// first card; the third pair found plays the confetti and the winning cue, and 2 s of game time
// later the game hands back and its panel is destroyed.
//
// Every card tapped while another is open is a transcript "move" by "MatchingGameManager",
// "flip", ok when it completed a pair. The rules compare pair numbers only: that a tap on the open
// first card cannot count as its pair is the cards' set-up (their buttons take taps only while
// face down, see CardScript).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "game/activity/activity.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace game {

class CardScript;
class SoundManager;

class MatchingGameManager : public Activity {
public:
    static constexpr int kPairs = 3;

    MatchingGameManager() : Activity("MatchingGameManager", {CleanUp::DestroyPanelWithDelay, 0.0}) {}

    std::vector<engine::Ref<engine::GameObject>> games;
    int gameIndex = 0;
    // The card buttons of the layout in play, in hierarchy order.
    std::vector<engine::Ref<engine::Button>> cardButtons;
    int currentCardNo = 0;  // pair number of the open first card; 0: none is open
    int currentCardIndex = 0;
    int matched = 0;
    engine::Ref<engine::ParticleSystem> confetti;
    engine::ClipPtr cardFlipSound;
    engine::Ref<SoundManager> sm;

    // Each showing starts over with a layout drawn at random.
    void on_enable() override;

    void GetGame();
    // The click of the card button at `cardIndex` of cardButtons.
    void SelectCard(int cardIndex);
    engine::Sequence CompleteSequence();

private:
    engine::Button* button_at(int index) const;
    CardScript* card_at(int index) const;
    void toggle(int index, bool open);
    void take_no_taps(int index);
    void play_flip();
};

}  // namespace game
