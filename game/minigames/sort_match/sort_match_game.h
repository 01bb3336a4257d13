#pragma once
// The one design of the four sort-and-match games. A panel lays nine different pictures into the
// nine slots (SLOTE) and serves the matching pieces one at a time, in a random order, on the holder
// (MainSlote); the player drags each onto its picture (DRagingNEW, slots2: a piece matches a picture
// of the same tag). A piece is served on the frame after the previous one was placed. Once all nine
// are placed, a second panel is dealt 0.5 s later; once the second is complete too, the game hands
// back (Activity::finish) and its panel is removed. Refused drops cost nothing: a game is exactly
// eighteen placements. The holder's tween stands still while the pointer is held.
//
// The variants give their template arrays (index-aligned, at least nine entries, matching entries
// sharing their tag) and their Rules. All draws come from the world's random generator.
#include <array>
#include <stack>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "game/activity/activity.h"

namespace game {

class SortMatchGame : public Activity {
public:
    static constexpr int kSlots = 9;

    std::stack<engine::Prefab> StackContainer;  // pieces still to serve; the top is served next
    std::vector<engine::Ref<engine::GameObject>> SLOTE;  // 9 slots, each with a slots2 and no child of its own
    engine::Ref<engine::GameObject> MainSlote;            // the holder, with a Tween
    std::array<int, kSlots> ABCD{};                       // the template index of each slot in this panel
    int A = 0;                                            // panels dealt: 1 during the first, 2 during the second
    bool firstPenal = false;                              // serving; false once the panel is complete

    // Deals the first panel.
    void awake() override;
    // The per-frame step: serves the next piece, or notices the complete panel, in the frame after
    // the holder was emptied; else the pointer going down pauses the holder's tween and going up
    // plays it.
    void update() override;

    void funtion1();  // deals a panel: nine different indices, the pictures, the stack
    void function2();  // lays picture ABCD[i] into slot i
    void function3();  // pushes the pieces of ABCD in a shuffled order
    // Returns the elements of `inputList` in a random order, emptying it: one draw per element,
    // with the bounds 0 and the count left.
    std::vector<int> ShuffleList(std::vector<int>& inputList);
    // After a complete panel; a = 1 when it was the second.
    engine::Sequence w8(int a);

    // A slot judged a drop: noted as a "move".
    void judged_drop(bool ok) { record_move("drop", ok); }

protected:
    struct Rules {
        double finish_wait;      // seconds from the second complete panel to the hand-back
        const char* paused_log;  // logged when the pointer goes down, and when it goes up
        const char* resumed_log;
        bool win_sound_in_w8;    // the winning cue starts w8, else the per-frame step plays it
    };
    SortMatchGame(const char* design_name, Rules rules)
        : Activity(design_name, {CleanUp::DestroyPanelWithDelay, 0.0}), rules_(rules) {}

    virtual const std::vector<engine::Prefab>& pictures() const = 0;
    virtual const std::vector<engine::Prefab>& pieces() const = 0;
    // N: indices are drawn from 0 to N - 1.
    virtual int draw_bound() const = 0;

private:
    bool well_built() const;
    void serve();
    void panel_complete();
    void play_won();
    void set_tween_playing(bool playing);

    static constexpr double kNextDealWait = 0.5;
    Rules rules_;
    bool held_ = false;  // the holder held a piece at the last per-frame step
};

}  // namespace game
