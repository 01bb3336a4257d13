#pragma once
// The base of every classroom mini-game and outdoor activity. However a game plays, it ends by
// calling finish(), the one hand-back: through the world's HandBack (school_day.h) the school day's
// RUN_THE_GAME is raised, the transcript notes "complete" with the activity's design name in "by",
// and the activity clears away what its rules ask for (its Ending). The next advance step of the
// school day takes over from there.
//
// finish() hands back once per showing: a second call does nothing until the object is shown again
// (an activity that hides itself, such as the canteen meal, can be played again later that day).
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

// What an activity clears away once it has handed back.
enum class CleanUp {
    None,
    DestroyPanelAfterWait,  // waits `seconds` of game time, then destroys the panel (the parent of its object)
    DestroyPanelWithDelay,  // destroys the panel now with a delay of `seconds`
    DestroyObject,          // destroys its own object now with a delay of `seconds`
    HideObject,             // deactivates its own object at once
};

struct Ending {
    CleanUp clean_up = CleanUp::None;
    double seconds = 0.0;
};

class Activity : public engine::Component {
public:
    // The component's class as the game's design names it ("addition", "FEEDUP", ...).
    const char* design_name() const { return design_name_; }
    const Ending& ending() const { return ending_; }
    // True from finish() until the object is next shown.
    bool finished() const { return finished_; }

    // Re-arms the hand-back; an activity that overrides it calls Activity::on_enable() first.
    void on_enable() override;

    // The "move" event below for a part of a game that judges on its own (a slot) under its own
    // design name.
    static void record_move(engine::World& world, std::string_view by, std::string_view action, bool ok);

protected:
    Activity(const char* design_name, Ending ending) : design_name_(design_name), ending_(ending) {}

    void finish();

    // Notes one judged player action in the transcript: "move" by the design name, with the action
    // ("drop", "flip", ...) and whether it was right. Actions the game does not judge note nothing.
    // Each counts as progress for the world's Reminder (game/core/reminder.h).
    void record_move(std::string_view action, bool ok);

private:
    engine::GameObject* panel() const;
    engine::Sequence destroy_panel_after(double seconds);

    const char* design_name_;
    Ending ending_;
    bool finished_ = false;
};

}  // namespace game
