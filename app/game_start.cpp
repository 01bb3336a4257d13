#include "app/game_start.h"

#include "autopilot/autopilot.h"
#include "engine/ads/offline_ad_network.h"
#include "game/core/session.h"

namespace app {

void start_game(engine::World& world, const Options& options, bool headless) {
    game::SessionOptions session;
    session.data_dir = options.data_dir;
    session.transcript_path = options.transcript;
    // From the start the menu chooses the level and the character; the autopilot is told which.
    if (!options.from_start) session.level = options.level;
    session.character = options.character.value_or(0);
    session.promo_server = options.promo_server;
    session.seed = options.seed;
    session.headless = headless;
    game::start_session(world, session);
    // Before the first frame: the package's initialisation, and so the first load, comes later.
    world.service<engine::OfflineAdNetwork>().set_fill_mode(options.ads, options.ads_seed.value_or(options.seed));
    if (!session.level) game::start_default(world);
    if (options.autoplay) {
        auto& pilot = world.service<autopilot::Autopilot>();
        pilot.set_seed(options.seed);
        pilot.set_wanted_level(options.level);
        pilot.set_wanted_character(options.character);
    }
}

}  // namespace app
