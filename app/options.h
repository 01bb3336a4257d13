#pragma once
// The `schoolday` command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_behaviour.h"

namespace app {

// Headless: the app goes to the background at game time `at` and comes back `duration` unscaled
// seconds later.
struct BackgroundSpan {
    double at = 0.0;
    double duration = 2.0;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    bool from_start = false;
    bool summary = false;             // headless: end with one line, the level, done or not, the times
    std::string player = "default";   // how the autopilot walks: autopilot::walker_named
    std::optional<int> level;         // 1..20
    std::optional<int> character;     // 0 to the last of the school's characters
    std::optional<unsigned long long> seed;  // none: see game_seed
    std::string transcript;           // file for the JSON Lines transcript
    std::string data_dir;             // overrides the user's data directory
    std::string screenshot;           // PNG to write
    std::optional<double> screenshot_at;
    std::string promo_server;
    long long frames = 0;             // stop after this many frames (0: no limit)
    double step = 1.0 / 60.0;         // headless fixed step in seconds
    int screen_width = 1280;          // headless: the screen the game lays out for and screenshots show
    int screen_height = 720;
    std::optional<std::string> ad_policy;  // "standard" or "families"; empty: the build's default
    float density = 1.0f;             // headless: pixels per dp, as a phone's screen has them
    bool check_ad_clearance = false;  // headless: note each control that comes near an ad
    engine::AdFillMode ads = engine::AdFillMode::Fill;  // how the offline ad network answers loads
    std::optional<std::uint64_t> ads_seed;  // flaky: the seed of its draws (default: --seed)
    std::vector<BackgroundSpan> background_at;  // headless, in the order given
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parse_options(const std::vector<std::string>& args);

// The seed of the game's random generator: --seed when given; else 1 headless, so runs repeat, and
// in a window one drawn from `clock` (the wall clock's count), so each launch asks other questions.
unsigned long long game_seed(const Options& options, bool headless, unsigned long long clock);
unsigned long long game_seed(const Options& options, bool headless);
std::string usage_text();
std::string version_text();  // "schoolday VERSION\n"

}  // namespace app
