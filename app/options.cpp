/*
 * Turns the command line's words into an Options value, or into one message saying what is wrong.
 * The small parsers check form, and most of them range too, and report failure by returning false;
 * parse_options words the message and stops at the first error. Rules that tie two options
 * together wait until all arguments are read, so the order on the command line does not matter.
 * The game_seed functions work later, on the finished options, and settle which seed the run uses.
 */
#include "game/ads/ads_inapp_manager.h"
#include "app/options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <sstream>

#include "autopilot/players.h"
#include "game/core/child_model.h"

namespace app {
namespace {

// Game times and durations beyond this would make a headless run go on for hours or never end (a
// time the clock never reaches, a trip to the background that never comes back); an hour of game
// time is longer than any school day.
constexpr double kMaxSeconds = 3600.0;
// A smaller fixed step would make ten minutes of game time take more frames than a run can play.
constexpr double kMinStep = 0.001;
// A headless screen: from a small phone's short side to a large monitor's long one.
constexpr int kMinScreenSide = 240;
// The usage text and the error message for --screen spell these limits out as digits, so a change
// here needs the same change there.
constexpr int kMaxScreenSide = 4096;
// Pixels per dp: from a low-density tablet's to the densest phone's.
constexpr float kMinDensity = 0.75f;
constexpr float kMaxDensity = 4.0f;

// from_chars also reads "inf" and "nan" as numbers, and isfinite turns them away. Zero is fine for
// a moment in the game but not for a length of time, hence the flag.
bool is_seconds(double s, bool zero_allowed) {
    return std::isfinite(s) && (zero_allowed ? s >= 0.0 : s > 0.0) && s <= kMaxSeconds;
}

// Character numbers start at 0, so the last one is the count of looks less one; the usage text and
// the --character check both follow it.
int last_character() { return static_cast<int>(game::character_looks().size()) - 1; }

// Accepts a number only if it fills the whole text. from_chars takes no leading space or plus
// sign, ignores the locale and reports a value too large for T as an error. For an unsigned T a
// minus sign fails as well, which is how --seed -1 is refused.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars stops quietly at the first character it cannot use: "12px" yields 12 with no
    // error, and only the ptr test rejects it. In that case out has already been changed, so
    // callers must not use it after a false.
    return ec == std::errc() && ptr == end && !text.empty();
}

// "SECONDS" or a fraction "NUMERATOR/DENOMINATOR" ("1/30": a frame rate's step, as no decimal is).
bool parse_step(const std::string& text, double& out) {
    const auto slash = text.find('/');
    // No range is checked here, for a plain number or a fraction; the --step branch of
    // parse_options does it for both.
    if (slash == std::string::npos) return parse_number(text, out);
    double over = 0.0, under = 0.0;
    if (!parse_number(text.substr(0, slash), over) || !parse_number(text.substr(slash + 1), under)) return false;
    // Asking for both to be above zero and negating the whole also refuses NaN, and it rules out a
    // division by zero. "1/30" passes and gives about 0.0333.
    if (!(over > 0.0 && under > 0.0)) return false;
    out = over / under;
    return true;
}

// "fill", "fail", "flaky" or "flaky:SEED".
bool parse_ads(const std::string& text, Options& o) {
    const auto colon = text.find(':');
    // Without a colon, find gives npos and substr then takes the whole text, so "flaky" and
    // "flaky:7" yield the same mode.
    const std::string mode = text.substr(0, colon);
    if (mode == "fill") o.ads = engine::AdFillMode::Fill;
    else if (mode == "fail") o.ads = engine::AdFillMode::Fail;
    else if (mode == "flaky") o.ads = engine::AdFillMode::Flaky;
    else return false;
    // A later --ads replaces an earlier one entirely: after "flaky:7" and then "flaky" no ad seed
    // is left, and start_game falls back to the game's seed.
    o.ads_seed.reset();
    if (colon == std::string::npos) return true;
    std::uint64_t seed = 0;
    // Only flaky takes a seed, so "fill:3" is refused; "flaky:" is too, because an empty number
    // does not parse.
    if (o.ads != engine::AdFillMode::Flaky || !parse_number(text.substr(colon + 1), seed)) return false;
    o.ads_seed = seed;
    return true;
}

// "WIDTHxHEIGHT", each side from kMinScreenSide to kMaxScreenSide pixels.
bool parse_screen(const std::string& text, Options& o) {
    // The split is at the first x. In "1280x720x2" the height would be "720x2", which parse_number
    // rejects.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    if (!parse_number(text.substr(0, x), width) || !parse_number(text.substr(x + 1), height)) return false;
    const auto in_range = [](int side) { return side >= kMinScreenSide && side <= kMaxScreenSide; };
    if (!in_range(width) || !in_range(height)) return false;
    // Both sides are stored together once both have passed, so a refused size leaves the options
    // as they were.
    o.screen_width = width;
    o.screen_height = height;
    return true;
}

// "SECONDS" or "SECONDS:DURATION".
bool parse_background(const std::string& text, BackgroundSpan& span) {
    const auto colon = text.find(':');
    // The start may be 0, which sends the app away after the first frame.
    if (!parse_number(text.substr(0, colon), span.at) || !is_seconds(span.at, true)) return false;
    // With no duration given, the span keeps the one it was constructed with.
    if (colon == std::string::npos) return true;
    // "12.5:3" means away at 12.5 s for 3 s; "12.5:0" is refused, since a trip must last some
    // time.
    return parse_number(text.substr(colon + 1), span.duration) && is_seconds(span.duration, false);
}

}  // namespace

// The pieces are joined at compile time, which requires SCHOOLDAY_VERSION to be defined as a
// string literal.
std::string version_text() { return "schoolday " SCHOOLDAY_VERSION "\n"; }

std::string usage_text() {
    // The character range and the default ad policy are worked out when the text is built. The
    // other limits and defaults in it are typed by hand and have to be kept in step with the
    // checks in parse_options and the constants above.
    const std::string characters = "0 to " + std::to_string(last_character());
    return "Usage: schoolday [options]\n"
           "\n"
           "  --help                 show this text\n"
           "  --version              show the program's version (" SCHOOLDAY_VERSION ")\n"
           "  --headless             run without a window, as fast as the machine allows\n"
           "  --level N              level to play, 1 to 20\n"
           "  --character K          character to play, " + characters + "\n"
           "  --autoplay             let the autopilot play\n"
           "  --from-start           autopilot: start at the consent splash and go through the menu\n"
           "  --player WAY           autopilot: how the child walks to its errands: default (the\n"
           "                         stick along the arrow), novice (the stick, steered late and\n"
           "                         unsteadily by the trail and the arrow) or tapper (taps only)\n"
           "  --seed S               seed of the random generator (default: 1 with --headless, else\n"
           "                         drawn from the clock at each launch); the parental gate's digits\n"
           "                         follow it too (without it, the clock)\n"
           "  --transcript FILE      write a JSON Lines transcript of the run\n"
           "  --data-dir DIR         keep saved progress in DIR instead of the user's data directory\n"
           "  --screenshot FILE      write the frame at --at SECONDS to a PNG file\n"
           "  --at SECONDS           game time of the screenshot, 0 to 3600\n"
           "  --promo-server URL     base address of the cross-promotion server\n"
           "  --frames N             stop after N frames\n"
           "  --summary              headless: end with one line: the level, complete or not, its play\n"
           "                         time and the wall time\n"
           "  --step SECONDS         headless: fixed frame step, 0.001 to 1, or a fraction such as\n"
           "                         1/30 (default 1/60); a step over 1/60 is played as ticks of\n"
           "                         at most 1/60, so the day is the same at any step\n"
           "  --screen WIDTHxHEIGHT  headless: the screen's size in pixels, each side 240 to 4096\n"
           "                         (default 1280x720); screenshots are made at this size\n"
           "  --density D            headless: pixels per dp of the screen, 0.75 to 4 (default 1);\n"
           "                         the ads are this many pixels per dp\n"
           "  --check-ad-clearance   headless: note in the transcript (\"ad_clearance\") every control\n"
           "                         that comes under an ad or nearer to it than a finger's width\n"
           "  --ads MODE             how the offline ad network answers loads: fill (default), fail\n"
           "                         (every load fails, as with no network) or flaky[:SEED] (about one\n"
           "                         load in three fails; SEED defaults to --seed)\n"
           "  --ad-policy PROFILE    which ads the game shows: standard, or families for a store's\n"
           "                         programme for children (no app-open ads, one ad on a screen,\n"
           "                         interstitials only at a level's end, at most one in 3 minutes);\n"
           "                         the build's default is " +
           std::string(game::default_ad_policy() == game::AdPolicy::Families ? "families" : "standard") + "\n"
           "  --background-at SECONDS[:DURATION]\n"
           "                         headless: send the app to the background at that game time and\n"
           "                         back DURATION seconds later (default 2; both at most 3600); may be\n"
           "                         repeated\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of the result with the message set. The options read up to that point are
    // still in it, so a caller has to look at error first, as main does before it acts on --help.
    auto fail = [&r](const std::string& message) {
        r.error = message;
        return r;
    };
    // These options have defaults in Options, so the values alone cannot show whether the user
    // gave them; the checks after the loop need to know.
    bool screen_given = false;
    bool density_given = false;
    bool player_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. It returns false when the option is the last word.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--from-start") {
            o.from_start = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--player") {
            player_given = true;
            // The name is looked up now because start_game dereferences the result of walker_named
            // without a test; an unknown name must not get that far.
            if (!value(o.player) || !autopilot::walker_named(o.player))
                return fail("--player needs default, novice or tapper");
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !parse_number(v, n) || n < 1 || n > 20)
                return fail("--level needs a whole number from 1 to 20");
            o.level = n;
        } else if (a == "--character") {
            int n = 0;
            // An upper limit taken from the table of looks lets a new character be chosen without
            // a change here.
            if (!value(v) || !parse_number(v, n) || n < 0 || n > last_character())
                return fail("--character needs a whole number from 0 to " + std::to_string(last_character()));
            o.character = n;
        } else if (a == "--seed") {
            unsigned long long seed = 0;
            if (!value(v) || !parse_number(v, seed)) return fail("--seed needs a whole number, 0 or more");
            o.seed = seed;
        } else if (a == "--transcript") {
            if (!value(o.transcript) || o.transcript.empty()) return fail("--transcript needs a file name");
        } else if (a == "--data-dir") {
            if (!value(o.data_dir) || o.data_dir.empty()) return fail("--data-dir needs a directory");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--at") {
            double s = 0;
            if (!value(v) || !parse_number(v, s) || !is_seconds(s, true))
                return fail("--at needs a number of seconds from 0 to 3600");
            o.screenshot_at = s;
        } else if (a == "--promo-server") {
            if (!value(o.promo_server) || o.promo_server.empty()) return fail("--promo-server needs an address");
        } else if (a == "--frames") {
            // The lower limit matters to run_headless, where a frame count of 0 or less means no
            // limit.
            if (!value(v) || !parse_number(v, o.frames) || o.frames < 1) return fail("--frames needs a whole number above 0");
        } else if (a == "--step") {
            // Written as a negated >= so that NaN, for which every ordered comparison is false, is
            // refused; an infinite step fails the upper limit.
            if (!value(v) || !parse_step(v, o.step) || !(o.step >= kMinStep) || o.step > 1.0)
                return fail("--step needs a number of seconds from 0.001 to 1, or a fraction such as 1/30");
        } else if (a == "--screen") {
            screen_given = true;
            if (!value(v) || !parse_screen(v, o))
                return fail("--screen needs WIDTHxHEIGHT in pixels, each from 240 to 4096");
        } else if (a == "--density") {
            density_given = true;
            float d = 0.0f;
            // The same negated form as for --step keeps NaN out.
            if (!value(v) || !parse_number(v, d) || !(d >= kMinDensity && d <= kMaxDensity))
                return fail("--density needs a number of pixels per dp from 0.75 to 4");
            o.density = d;
        } else if (a == "--check-ad-clearance") {
            o.check_ad_clearance = true;
        } else if (a == "--ads") {
            if (!value(v) || !parse_ads(v, o)) return fail("--ads needs fill, fail, flaky or flaky:SEED (a whole number)");
        } else if (a == "--ad-policy") {
            // The text is kept rather than the parsed policy; start_game looks the name up again
            // and relies on this check for a result.
            if (!value(v) || !game::ad_policy_named(v)) return fail("--ad-policy needs standard or families");
            o.ad_policy = v;
        } else if (a == "--background-at") {
            BackgroundSpan span;
            if (!value(v) || !parse_background(v, span))
                return fail("--background-at needs SECONDS (0 to 3600) or SECONDS:DURATION (above 0, at most 3600)");
            // Each use adds a span, whereas most other options simply overwrite their earlier
            // value.
            o.background_at.push_back(span);
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    // Checked only now, so --at may come before or after its --screenshot.
    if (o.screenshot_at && o.screenshot.empty()) return fail("--at goes with --screenshot");
    if (!o.background_at.empty() && !o.headless) return fail("--background-at goes with --headless");
    if (screen_given && !o.headless) return fail("--screen goes with --headless");
    if (density_given && !o.headless) return fail("--density goes with --headless");
    if (o.check_ad_clearance && !o.headless) return fail("--check-ad-clearance goes with --headless");
    if (player_given && !o.autoplay) return fail("--player goes with --autoplay");
    return r;
}

// Order of choice: the seed given, then 1 without a window so that plain headless runs repeat,
// then the clock. With the clock passed in, the same arguments give the same seed.
unsigned long long game_seed(const Options& options, bool headless, unsigned long long clock) {
    if (options.seed) return *options.seed;
    if (headless) return 1;
    // Mixed (splitmix64's finaliser) so launches a moment apart still start far apart.
    unsigned long long z = clock + 0x9e3779b97f4a7c15ull;
    // Unsigned arithmetic wraps, so overflow is well defined here. Each shift-and-xor and each
    // multiplication by an odd constant can be undone in 64 bits, so two different clock values
    // never end in the same seed.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Reads the clock at each call, so without a given seed two calls can differ. start_game calls it
// once and hands that one value to the session, the ad network's fallback and the autopilot.
unsigned long long game_seed(const Options& options, bool headless) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return game_seed(options, headless,
                     static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

}  // namespace app
