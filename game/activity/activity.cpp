/*
 * Ends an activity: the first finish() of a showing tells the Coach, hands the school day back and
 * clears up as the Ending asks, while judged moves go to the transcript, the Coach and the
 * Reminder.
 */
#include "game/activity/activity.h"

#include <string>

#include "engine/core/expect.h"
#include "engine/core/world.h"
#include "game/activity/school_day.h"
#include "game/core/praise.h"
#include "game/core/reminder.h"
#include "game/core/transcript.h"

namespace game {

void Activity::on_enable() { finished_ = false; }

// The flag goes up before anything else runs, so a finish() reached again from the hand-back or
// the clean-up returns at once.
void Activity::finish() {
    if (finished_) return;
    finished_ = true;
    world().service<Coach>().done();
    world().service<HandBack>().hand_back(design_name_);
    switch (ending_.clean_up) {
        case CleanUp::None: break;
        case CleanUp::DestroyPanelAfterWait: start_sequence(destroy_panel_after(ending_.seconds)); break;
        case CleanUp::DestroyPanelWithDelay:
            if (engine::GameObject* p = panel()) world().destroy(p, ending_.seconds);
            break;
        case CleanUp::DestroyObject: world().destroy(&game_object(), ending_.seconds); break;
        case CleanUp::HideObject: game_object().set_active(false); break;
    }
}

void Activity::record_move(std::string_view action, bool ok) { record_move(world(), design_name_, action, ok); }

void Activity::record_move(engine::World& world, std::string_view by, std::string_view action, bool ok) {
    record(world, "move", {{"by", std::string(by)}, {"action", std::string(action)}, {"ok", ok}});
    // The Coach is fetched as a required service; the Reminder below is optional and skipped when
    // the world has none.
    world.service<Coach>().move(ok);
    // Any judged move, right or wrong, shows the child is at it: the reminder waits again.
    if (Reminder* r = world.find_service<Reminder>()) r->progress();
}

engine::GameObject* Activity::panel() const {
    engine::GameObject* p = game_object().parent();
    if (!p) engine::programmer_error(std::string(design_name_) + " sits on no panel: its object has no parent");
    return p;
}

// The panel is looked up only after the wait, so the object's parent at that moment is what goes,
// not its parent when finish() ran.
engine::Sequence Activity::destroy_panel_after(double seconds) {
    co_await engine::wait_seconds(seconds);
    if (engine::GameObject* p = panel()) world().destroy(p);
}

}  // namespace game
