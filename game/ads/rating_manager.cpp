/*
 * Reads the saved opt-out and the time of the last request, tests them against the active scene,
 * and has the popup ask for a rating when one is due. The time is saved again only after the
 * request was shown, so a check that ends early does not restart the wait.
 */
#include "game/ads/rating_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/url_filter.h"
#include "engine/prefs/preferences_store.h"
#include "game/ads/pop_up_manager.h"
#include "game/core/clock.h"
#include "game/core/saved_state.h"

namespace game {

void RatingManager::start() { check(); }

bool RatingManager::check() {
    auto& prefs = world().service<engine::PreferencesStore>();
    if (prefs.get_int(keys::NeverRate) != 0) return false;
    auto& clock = world().service<WallClock>();
    // The first run stores the present time and carries on. Elapsed time is then about 0, so the
    // menu waits the full 300 seconds, while a level-end scene can still ask at once.
    if (prefs.get_int(keys::GettingFirstInstance) == 0) {
        prefs.set_string(keys::OldDateTime, format_date_time(clock.now()));
        prefs.set_int(keys::GettingFirstInstance, 1);
        flush(world());
    }
    const std::string stored = prefs.get_string(keys::OldDateTime);
    const auto then = parse_date_time(stored);
    if (!then) {
        // The stored text is cut to 40 characters and made printable, so a damaged value cannot
        // flood the log.
        engine::log_error("rating: the stored date \"" + engine::printable(stored.substr(0, 40)) +
                          "\" is not MM/DD/YYYY HH:MM:SS; no rating request");
        return false;
    }
    const LocalDateTime now = clock.now();
    const long long elapsed = seconds_between(*then, now);

    const int scene = world().scenes().active_index();
    // Unused scene settings are -1, so without the test for 0 or more an active index of -1 would
    // match them. A clock set back makes elapsed negative, and the menu simply keeps waiting.
    const bool every_visit = scene >= 0 && (scene == LevelCompleteSceneIndex || scene == LevelFailedSceneIndex);
    const bool menu_due = scene >= 0 && scene == MenuSceneIndex && elapsed >= wait_seconds;
    if (!every_visit && !menu_due) return false;

    engine::GameObject* canvas = world().find("PopupCanvas");
    PopUpManager* popup = canvas ? canvas->get_component<PopUpManager>() : nullptr;
    if (!popup) {
        engine::log_info("rating: no PopupCanvas; no rating request");
        return false;
    }
    popup->showRatingPopup();
    // Level-end requests restart the menu's wait too.
    prefs.set_string(keys::OldDateTime, format_date_time(now));
    return true;
}

}  // namespace game
