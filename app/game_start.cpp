#include "app/game_start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "autopilot/players.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_tile_cache.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/preferences_store.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/core/saved_state.h"
#include "game/start/session.h"

namespace app {
namespace {

// What check_start keeps for the run. Installed before the store, it goes after it: the lock is held
// until the store's file is closed.
struct StartChecks : engine::Service {
    std::unique_ptr<engine::FolderLock> lock;
    std::string refusal;
    // What the store said while it was tried (a damaged file set aside), said again once the session
    // hears the log, as a run on the user's data directory says it.
    std::vector<engine::LogLine> store_lines;
};

// A data directory named on the command line must hold the store: a run that kept the child's
// progress in memory only, or could only read it, would lose it at the end. Opening the store here is
// what the session does next (a missing file is created, a corrupt one set aside).
std::string check_data_dir(const std::filesystem::path& dir, const std::string& named,
                           std::vector<engine::LogLine>& store_lines) {
    // Quiet: on a refusal the store's lines would say the run goes on in memory; the first one says why.
    engine::LogCapture capture;
    engine::PreferencesStore probe;
    const bool opened = probe.open(dir / engine::preferences_file_name);
    if (opened && !probe.is_read_only()) {
        store_lines = capture.lines();
        return {};
    }
    std::string why = "no reason given";
    if (opened)
        why = game::save_problem_words(probe.save_problem()) + ": " + probe.save_error();
    else if (!capture.lines().empty())
        why = capture.lines().front().text;
    return named + "progress cannot be saved there (" + why + ")";
}

// Appending leaves the file as it is; the session truncates it when it starts writing.
std::string check_transcript(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return "--transcript " + path + ": the file cannot be written (" + std::strerror(errno) + ")";
    std::fclose(file);
    return {};
}

std::string check(StartChecks& checks, const Options& options) {
    const bool named = !options.data_dir.empty();
    const std::filesystem::path dir = named ? std::filesystem::path(options.data_dir) : engine::default_data_dir();
    if (dir.empty())
        return "there is no data directory to keep progress in: neither XDG_DATA_HOME nor HOME is an absolute "
               "path; set one, or give --data-dir DIR";
    const std::string as_named = "--data-dir " + dir.string() + ": ";
    if (named) {
        std::error_code ec;
        if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
            return as_named + "not a directory";
        std::filesystem::create_directories(dir, ec);
        if (ec) return as_named + "the directory cannot be made (" + ec.message() + ")";
    }
    // Before the store is touched: a second copy reads and writes nothing of the first one's.
    checks.lock = std::make_unique<engine::FolderLock>(dir);
    switch (checks.lock->state()) {
        case engine::FolderLock::State::Held: break;
        case engine::FolderLock::State::Busy:
            return "School Day is already open: another copy is using " + dir.string() + "; close that one first";
        case engine::FolderLock::State::Unavailable:
            // A folder no copy can write leaves nothing for two copies to undo; the store says so.
            engine::log_info("the data directory cannot be locked (" + checks.lock->error() +
                             "): another copy of the game could use it at the same time");
            break;
    }
    if (named)
        if (std::string error = check_data_dir(dir, as_named, checks.store_lines); !error.empty()) return error;
    if (!options.transcript.empty())
        if (std::string error = check_transcript(options.transcript); !error.empty()) return error;
    return {};
}

}  // namespace

std::string check_start(engine::World& world, const Options& options) {
    if (const auto* done = world.find_service<StartChecks>()) return done->refusal;
    auto& checks = world.install(std::make_unique<StartChecks>());
    checks.refusal = check(checks, options);
    if (!checks.refusal.empty()) checks.lock.reset();
    return checks.refusal;
}

std::string start_game(engine::World& world, const Options& options, bool headless) {
    if (std::string error = check_start(world, options); !error.empty()) return error;
    auto& checks = *world.find_service<StartChecks>();

    game::SessionOptions session;
    session.data_dir = checks.lock->dir();
    session.transcript_path = options.transcript;
    // From the start the menu chooses the level and the character; the autopilot is told which.
    if (!options.from_start) session.level = options.level;
    session.character = options.character.value_or(0);
    session.promo_server = options.promo_server;
    const unsigned long long seed = game_seed(options, headless);
    session.seed = seed;
    session.seeded = options.seed.has_value();
    session.headless = headless;
    // A scene whose geometry is unchanged since an earlier run reads its navigation mesh back.
    engine::NavMesh::default_tile_cache_dir = engine::default_nav_cache_dir();
    if (options.ad_policy) world.service<game::AdProfile>().policy = *game::ad_policy_named(*options.ad_policy);
    game::start_session(world, session);
    for (const engine::LogLine& line : checks.store_lines) engine::log_line(line.level, line.text);
    if (!options.seed && !headless) engine::log_info("seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) + " plays this day again)");
    checks.store_lines.clear();
    // Before the first frame: the package's initialisation, and so the first load, comes later.
    world.service<engine::OfflineAdNetwork>().set_fill_mode(options.ads, options.ads_seed.value_or(seed));
    if (!session.level) game::start_default(world);
    if (options.autoplay) {
        auto& pilot = world.service<autopilot::Autopilot>();
        pilot.set_seed(seed);
        pilot.set_wanted_level(options.level);
        pilot.set_wanted_character(options.character);
        autopilot::use_walker(pilot, *autopilot::walker_named(options.player));
    }
    return {};
}

std::string end_game(engine::World& world) {
    if (game::close_saved_state(world)) return {};
    const auto& store = world.service<engine::PreferencesStore>();
    return "progress could not be saved: " + game::save_problem_words(store.save_problem()) + " (" +
           store.save_error() + "); " + std::to_string(store.pending_count()) + " changes are lost";
}

}  // namespace app
