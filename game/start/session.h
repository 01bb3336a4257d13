#pragma once
// One run of the game in a world: the saved state opened from the data directory, the transcript,
// the scene list, and what starts first. The app (window or headless) and the tests set it up the
// same way.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "game/core/scene_ids.h"

namespace game {

struct SessionOptions {
    std::filesystem::path data_dir;      // empty: the user's data directory
    std::string transcript_path;         // empty: events kept in memory only
    std::optional<int> level;            // play this level straight away (1..20)
    int character = 0;
    std::string promo_server;            // base address of the cross-promotion server
    bool headless = true;
    unsigned long long seed = 1;
    // The seed was asked for: the parental gate's digits follow it too (otherwise the clock).
    bool seeded = true;
};

// Installs the services and listeners a run needs, the saved state and its notice, and registers
// the scenes. Returns false, with an error logged and a "save_failed" event, if progress cannot be
// saved (the file could not be opened, or only read); the run then plays from what could be read.
bool start_session(engine::World& world, const SessionOptions& options);

// Registers the build list (start-up, menu, school) and the scenes loaded by name.
void register_scenes(engine::World& world);

// Loads the start-up scene, where the game begins when no level is given.
void start_default(engine::World& world);

// Writes what the menu would for a chosen level and character, and loads the school scene.
void start_level(engine::World& world, int level, int character);

}  // namespace game
