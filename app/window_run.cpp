#include "app/window_run.h"

#include <cstdio>

#include "autopilot/autopilot.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/session.h"

namespace app {

int run_window(const Options& options) {
    engine::World world;
    game::SessionOptions session;
    session.data_dir = options.data_dir;
    session.transcript_path = options.transcript;
    session.level = options.level;
    session.character = options.character.value_or(0);
    session.promo_server = options.promo_server;
    session.seed = options.seed;
    session.headless = false;
    engine::SdlBackend backend;
    if (!backend.ok()) {
        std::fprintf(stderr, "schoolday: no window could be opened here; try --headless\n");
        return 1;
    }
    game::start_session(world, session);
    if (!options.level) game::start_default(world);
    if (options.autoplay) world.service<autopilot::Autopilot>().set_seed(options.seed);
    backend.run(world);
    world.service<engine::PreferencesStore>().close();  // a normal quit flushes
    return 0;
}

}  // namespace app
