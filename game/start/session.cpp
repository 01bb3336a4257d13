/*
 * Prepares a world for one run and can start it at a chosen level. start_session() seeds chance
 * first, then connects the listeners that feed the transcript, then opens the saved state and
 * registers the scenes. Without a level in the options it loads no scene, and the caller goes on
 * to start_default().
 */
#include "game/start/session.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/preferences_store.h"
#include "game/ads/cross_promo.h"
#include "game/ads/parental_gate.h"
#include "game/core/praise.h"
#include "game/core/save_notice.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "game/start/scene_list.h"

namespace game {

bool start_session(engine::World& world, const SessionOptions& options) {
    world.random().seed(options.seed);
    world.service<Coach>().seed(options.seed);
    // Unless a seed was asked for, the gate's digits are left out of the seeding and do not repeat
    // from run to run.
    if (options.seeded) ParentalGate::seed_digits(world, options.seed);
    auto& transcript = world.service<Transcript>();
    if (!options.transcript_path.empty()) transcript.open(options.transcript_path);

    // The log reaches the transcript for as long as the world lives.
    struct LogBridge : engine::Service {
        int id;
        explicit LogBridge(engine::World& w) {
            // The listener list belongs to the process, not to the world, and the callback holds a
            // reference to this world. The id is kept so that the destructor can take the callback
            // off again.
            id = engine::add_log_listener([&w](const engine::LogLine& l) {
                record(w, "log", {{"level", std::string(l.level == engine::LogLevel::Info ? "info" : "error")},
                                  {"line", l.text}});
            });
        }
        ~LogBridge() override { engine::remove_log_listener(id); }
    };
    // Asking for the service is what creates it. It comes before the store is opened, so errors
    // logged from there on reach the transcript.
    world.service<LogBridge>();

    world.scenes().on_scene_started([&world](int index, const std::string& name) {
        record(world, "scene", {{"index", static_cast<long long>(index)}, {"name", name}});
    });
    auto& platform = world.service<engine::Platform>();
    platform.set_headless(options.headless);
    platform.add_url_listener([&world](const std::string& a) { record(world, "url", {{"address", a}}); });
    platform.add_vibration_listener([&world] { record(world, "vibrate"); });

    const std::filesystem::path dir = options.data_dir.empty() ? engine::default_data_dir() : options.data_dir;
    // With an error_code the call does not throw, so a folder that cannot be made does not end the
    // run here.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto store = std::make_unique<engine::PreferencesStore>();
    // Without a data directory a relative path would put the file in whatever folder this started in.
    if (!dir.empty())
        store->open(dir / engine::preferences_file_name);
    else
        engine::log_error("there is no data directory: progress is kept in memory only");
    // Has to precede start_level() below, which writes the level and character through the world's
    // store.
    world.install(std::move(store));
    const bool saveable = note_if_unsaveable(world);
    create_save_notice(world);

    world.service<PromoSettings>().server = options.promo_server;
    register_scenes(world);
    if (options.level) start_level(world, *options.level, options.character);
    return saveable;
}

void start_default(engine::World& world) { world.scenes().load(scene::StartUp); }

void start_level(engine::World& world, int level, int character) {
    auto& prefs = world.service<engine::PreferencesStore>();
    prefs.set_int(keys::SelectedLevel, level);
    prefs.set_int(keys::SelectedPlayer, character);
    // The store may still hold a value from an earlier run, so it is reset along with the choice.
    prefs.set_int(keys::FromNext, 0);
    world.scenes().load(scene::School);
}

}  // namespace game
