// The command line: what each good value sets, and that a bad one is refused with a message naming
// the option, above all values that would make a run never end or play something that is not there.
#include <gtest/gtest.h>

#include "app/options.h"
#include "game/core/child_model.h"

namespace {

using engine::AdFillMode;

// An empty error in the result means the arguments were accepted; otherwise it holds the message
// that the refusal tests search.
app::ParseResult parse(std::vector<std::string> args) { return app::parse_options(args); }

// The school's children, 0 to last_character().
int last_character() { return static_cast<int>(game::character_looks().size()) - 1; }

// One command line and what it must set. A seed of nullopt means that the mode came without one,
// which is not the same as a seed of 0.
struct AdsCase {
    std::vector<std::string> args;
    AdFillMode mode;
    std::optional<std::uint64_t> seed;
};

// --seed wins; without it a headless run repeats with seed 1 and a window game draws another seed
// at each launch, even launches a moment apart.
TEST(Options, TheSeedIsGivenOrOneHeadlessOrFromTheClockInAWindow) {
    const app::Options given = parse({"--seed", "7"}).options;
    const app::Options none = parse({}).options;
    // A given seed comes back unchanged in both kinds of run, whether the clock value is passed in
    // (1000) or left out.
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        EXPECT_EQ(app::game_seed(given, headless, 1000), 7u);
        EXPECT_EQ(app::game_seed(given, headless), 7u);
    }
    // Zero is a seed like others: it must count as given and not fall through to the clock.
    EXPECT_EQ(app::game_seed(parse({"--seed", "0"}).options, false, 1000), 0u);
    // A headless run ignores the clock value, so 1000 gives the same seed as none.
    EXPECT_EQ(app::game_seed(none, true, 1000), 1u);
    EXPECT_EQ(app::game_seed(none, true), 1u);
    // Passing the clock in makes this repeatable: values one apart, 1000 and 1001, must give
    // different seeds, and the first must not be the headless run's 1.
    const unsigned long long a = app::game_seed(none, false, 1000), b = app::game_seed(none, false, 1001);
    EXPECT_NE(a, b);
    EXPECT_NE(a, 1u);
    // Here the clock is read inside each call. The two calls come right after one another, so a
    // seed taken from whole seconds would nearly always fail this.
    EXPECT_NE(app::game_seed(none, false), app::game_seed(none, false)) << "two launches, two seeds";
    EXPECT_NE(app::usage_text().find("clock"), std::string::npos) << "--help says so";
}

// The name is kept as text, and it is "default" when --player is left out.
TEST(Options, PlayerNamesHowTheAutopilotWalks) {
    EXPECT_EQ(parse({"--autoplay"}).options.player, "default");
    for (const char* way : {"default", "novice", "tapper"}) {
        const app::ParseResult r = parse({"--autoplay", "--player", way});
        EXPECT_EQ(r.error, "") << way;
        EXPECT_EQ(r.options.player, way);
    }
    for (const char* way : {"novice", "tapper"}) EXPECT_NE(app::usage_text().find(way), std::string::npos) << "--help lists it";
}

TEST(Options, AdsTakesAModeAndFlakyAnOptionalSeed) {
    // The rows cover the default with no arguments, each mode, and both ends of the seed's range:
    // 0 and 18446744073709551615, the largest unsigned 64-bit number. When a later --ads fail
    // follows flaky:7, the 7 must go too, not just the mode. In the last row --seed 3 belongs to
    // the game and leaves the ads' 12 alone.
    const AdsCase cases[] = {
        {{}, AdFillMode::Fill, std::nullopt},
        {{"--ads", "fill"}, AdFillMode::Fill, std::nullopt},
        {{"--ads", "fail"}, AdFillMode::Fail, std::nullopt},
        {{"--ads", "flaky"}, AdFillMode::Flaky, std::nullopt},
        {{"--ads", "flaky:0"}, AdFillMode::Flaky, 0},
        {{"--ads", "flaky:18446744073709551615"}, AdFillMode::Flaky, 18446744073709551615ull},
        {{"--ads", "flaky:7", "--ads", "fail"}, AdFillMode::Fail, std::nullopt},  // the last one counts
        {{"--headless", "--ads", "flaky:12", "--seed", "3"}, AdFillMode::Flaky, 12},
    };
    for (const AdsCase& c : cases) {
        const app::ParseResult r = parse(c.args);
        // The first row has no arguments, so back() may not be called on it.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.ads, c.mode);
        // Compares optionals, so flaky without a seed and flaky:0 are told apart.
        EXPECT_EQ(r.options.ads_seed, c.seed);
    }
}

// Each use of the option adds an entry, in the order given and not sorted by time: 10, then 2.5,
// then 0.
TEST(Options, BackgroundAtTakesATimeAndAnOptionalDurationAndRepeats) {
    const app::ParseResult r =
        parse({"--headless", "--background-at", "10", "--background-at", "2.5:0.25", "--background-at", "0:30"});
    ASSERT_EQ(r.error, "");
    // This must stop the test when it fails, because the lines below index three entries.
    ASSERT_EQ(r.options.background_at.size(), 3u);
    EXPECT_EQ(r.options.background_at[0].at, 10.0);
    EXPECT_EQ(r.options.background_at[0].duration, 2.0);  // the default
    EXPECT_EQ(r.options.background_at[1].at, 2.5);
    EXPECT_EQ(r.options.background_at[1].duration, 0.25);
    EXPECT_EQ(r.options.background_at[2].at, 0.0);
    EXPECT_EQ(r.options.background_at[2].duration, 30.0);
    EXPECT_TRUE(parse({}).options.background_at.empty());
}

// Values are matched exactly, so "Fill" is refused where "fill" is taken. A colon promises a
// number after it, so "flaky:" and "5:" are errors and do not fall back to the default. A time of
// 0 is allowed, but a duration of 0 is not.
TEST(Options, BadAdsAndBackgroundValuesAreRefusedNamingTheOption) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--ads"}, "--ads"},
        {{"--ads", "sometimes"}, "--ads"},
        {{"--ads", ""}, "--ads"},
        {{"--ads", "Fill"}, "--ads"},
        {{"--ads", "flaky:x"}, "--ads"},
        {{"--ads", "flaky:"}, "--ads"},
        {{"--ads", "flaky:-1"}, "--ads"},
        {{"--ads", "flaky:1:2"}, "--ads"},
        {{"--ads", "fill:3"}, "--ads"},  // only flaky draws
        {{"--ads", "fail:3"}, "--ads"},
        {{"--headless", "--background-at"}, "--background-at"},
        {{"--headless", "--background-at", "soon"}, "--background-at"},
        {{"--headless", "--background-at", "-1"}, "--background-at"},
        {{"--headless", "--background-at", "5:"}, "--background-at"},
        {{"--headless", "--background-at", "5:0"}, "--background-at"},
        {{"--headless", "--background-at", "5:-2"}, "--background-at"},
        {{"--headless", "--background-at", ":2"}, "--background-at"},
        {{"--headless", "--background-at", "inf"}, "--background-at"},
        {{"--headless", "--background-at", "nan:1"}, "--background-at"},
        {{"--background-at", "5"}, "--background-at goes with --headless"},
    };
    // The second member is looked for anywhere in the message, so most rows ask only for the
    // option's name. The last row asks for the whole phrase that says which option is needed with
    // it.
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args.back());
        const app::ParseResult r = parse(args);
        EXPECT_NE(r.error.find(named), std::string::npos) << r.error;
    }
}

// Values that parse as numbers but would hang the run (a screenshot time the clock never reaches, a
// step too small to move it) or ask for what the game does not have.
TEST(Options, NumbersOutOfRangeAreRefusedNamingTheOption) {
    // The limits come from the number of looks, so the test follows when a child is added: with 8
    // looks the last is 7, and 8 must be refused.
    const std::string last = std::to_string(last_character());
    const std::string one_too_many = std::to_string(last_character() + 1);
    const std::string needs = "--character needs a whole number from 0 to " + last;
    // Many rows sit just outside a limit whose accepted end is tested below: 3600.5 against 3600
    // for --at, 21 against 20 for --level, 0.0009 and 1.01 against 0.001 and 1 for --step, 239 and
    // 4097 against 240 and 4096 for --screen. Others do not fit their type, such as 2147483648 for
    // an int or 18446744073709551616 for an unsigned 64-bit seed. A fraction is judged by its
    // parts as well as its value: -1/-30 is refused although the quotient is positive, and 1/2000
    // because 0.0005 is too small.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--screenshot", "s.png", "--at", "nan"}, "--at"},
        {{"--screenshot", "s.png", "--at", "inf"}, "--at"},
        {{"--screenshot", "s.png", "--at", "-inf"}, "--at"},
        {{"--screenshot", "s.png", "--at", "1e308"}, "--at"},
        {{"--screenshot", "s.png", "--at", "3600.5"}, "--at"},
        {{"--screenshot", "s.png", "--at", "-0.5"}, "--at"},
        {{"--character", one_too_many}, needs},
        {{"--character", "2147483647"}, "--character"},
        {{"--character", "2147483648"}, "--character"},
        {{"--character", "-1"}, "--character"},
        {{"--character", "1.0"}, "--character"},
        {{"--level", "0"}, "--level"},
        {{"--level", "21"}, "--level"},
        {{"--level", "1e1"}, "--level"},
        {{"--step", "nan"}, "--step"},
        {{"--step", "inf"}, "--step"},
        {{"--step", "0"}, "--step"},
        {{"--step", "1e-50"}, "--step"},  // 0 as the runner's float: the clock would stand still
        {{"--step", "0.0009"}, "--step"},
        {{"--step", "1.01"}, "--step"},
        {{"--step", "1/2000"}, "--step"},
        {{"--step", "3/2"}, "--step"},
        {{"--step", "1/0"}, "--step"},
        {{"--step", "0/30"}, "--step"},
        {{"--step", "-1/-30"}, "--step"},
        {{"--step", "1/"}, "--step"},
        {{"--step", "/30"}, "--step"},
        {{"--step", "1/30/2"}, "--step"},
        {{"--step", "1 / 30"}, "--step"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "9223372036854775808"}, "--frames"},
        {{"--frames", "1e3"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "nan"}, "--seed"},
        {{"--headless", "--background-at", "1e308"}, "--background-at"},
        {{"--headless", "--background-at", "3601"}, "--background-at"},
        {{"--headless", "--background-at", "5:1e300"}, "--background-at"},
        {{"--headless", "--background-at", "5:inf"}, "--background-at"},
        {{"--headless", "--screen", "1280"}, "--screen"},
        {{"--headless", "--screen", "1280x"}, "--screen"},
        {{"--headless", "--screen", "x720"}, "--screen"},
        {{"--headless", "--screen", "1280x720x3"}, "--screen"},
        {{"--headless", "--screen", "-1280x720"}, "--screen"},
        {{"--headless", "--screen", "239x720"}, "--screen"},
        {{"--headless", "--screen", "1280x4097"}, "--screen"},
        {{"--headless", "--screen", "99999999999x720"}, "--screen"},
        {{"--headless", "--screen", "1280X720"}, "--screen"},
        {{"--screen", "1280x720"}, "--screen goes with --headless"},
        {{"--headless", "--density", "0.74"}, "--density"},
        {{"--headless", "--density", "4.01"}, "--density"},
        {{"--headless", "--density", "nan"}, "--density"},
        {{"--headless", "--density", "2,625"}, "--density"},
        {{"--density", "2"}, "--density goes with --headless"},
        {{"--frames", "1", "--check-ad-clearance"}, "--check-ad-clearance goes with --headless"},
        {{"--autoplay", "--player", "Novice"}, "--player needs default, novice or tapper"},
        {{"--autoplay", "--player", ""}, "--player needs"},
        {{"--autoplay", "--player"}, "--player needs"},
        {{"--headless", "--player", "novice"}, "--player goes with --autoplay"},
    };
    for (const auto& [args, named] : cases) {
        // The trace shows the last two arguments, usually the option and its value. Each row
        // therefore needs at least two, or the index would wrap below zero.
        SCOPED_TRACE(args[args.size() - 2] + " " + args.back());
        const app::ParseResult r = parse(args);
        EXPECT_NE(r.error.find(named), std::string::npos) << r.error;
    }
}

TEST(Options, NumbersAtTheEndsOfTheirRangesAreTaken) {
    // One command line with many options at an end of their range, so it also shows that they can
    // be given together. The step is at its lowest here, 0.001, while the others are at their
    // highest.
    const app::ParseResult r = parse({"--headless", "--character", std::to_string(last_character()), "--level", "20", "--screenshot", "s.png", "--at",
                                      "3600", "--step", "0.001", "--frames", "9223372036854775807", "--seed",
                                      "18446744073709551615", "--background-at", "3600:3600"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.character, last_character());
    EXPECT_EQ(r.options.level, 20);
    EXPECT_EQ(r.options.screenshot_at, 3600.0);
    EXPECT_EQ(r.options.step, 0.001);
    EXPECT_EQ(r.options.frames, 9223372036854775807ll);
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    // Guards the index in the next line.
    ASSERT_EQ(r.options.background_at.size(), 1u);
    EXPECT_EQ(r.options.background_at[0].duration, 3600.0);
    const app::ParseResult wide = parse({"--headless", "--screen", "2400x1080"});
    ASSERT_EQ(wide.error, "");
    EXPECT_EQ(wide.options.screen_width, 2400);
    EXPECT_EQ(wide.options.screen_height, 1080);
    // Without --screen the size is 1280 by 720.
    EXPECT_EQ(parse({}).options.screen_width, 1280);
    EXPECT_EQ(parse({}).options.screen_height, 720);
    // The narrowest width and the greatest height in one value; one pixel further either way is
    // refused in the test above.
    EXPECT_EQ(parse({"--headless", "--screen", "240x4096"}).error, "");
    EXPECT_EQ(parse({}).options.density, 1.0f);
    // 2.625 is 21/8, which a float holds exactly, so comparing for equality is sound.
    EXPECT_EQ(parse({"--headless", "--density", "2.625"}).options.density, 2.625f);
    EXPECT_EQ(parse({"--headless", "--density", "0.75"}).error, "");
    EXPECT_EQ(parse({"--headless", "--density", "4"}).error, "");
    // The opposite ends: everything at its lowest except the step, which is at its highest. No
    // --headless is given, so these options must not depend on it.
    const app::ParseResult low = parse({"--character", "0", "--level", "1", "--screenshot", "s.png", "--at", "0",
                                        "--step", "1", "--frames", "1", "--seed", "0"});
    ASSERT_EQ(low.error, "");
    EXPECT_EQ(low.options.character, 0);
    EXPECT_EQ(low.options.step, 1.0);
}

// The steps are compared exactly. That holds for a fraction when it is worked out as one division
// of doubles: 1/20 then rounds to the same double as 0.05, and 1/1000 to the same as 0.001.
TEST(Options, StepTakesSecondsOrAFraction) {
    const std::pair<const char*, double> cases[] = {
        {"0.0333", 0.0333}, {"1/30", 1.0 / 30.0}, {"1/20", 0.05}, {"2/60", 2.0 / 60.0}, {"1/1000", 0.001}, {"1/1", 1.0},
    };
    for (const auto& [text, step] : cases) {
        SCOPED_TRACE(text);
        const app::ParseResult r = parse({"--headless", "--step", text});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.step, step);
    }
}

TEST(Options, AdPolicyTakesStandardOrFamiliesAndSeedIsNotedWhenGiven) {
    // Without the option no policy is set, so code that reads it can tell "not given" from either
    // profile.
    EXPECT_FALSE(app::parse_options({"--headless"}).options.ad_policy);
    EXPECT_FALSE(app::parse_options({"--headless"}).options.seed.has_value());
    // The seed 1 is also what a headless run uses by itself, yet here it must still be marked as
    // given.
    EXPECT_TRUE(app::parse_options({"--seed", "1"}).options.seed.has_value());
    for (const char* p : {"standard", "families"}) EXPECT_EQ(app::parse_options({"--ad-policy", p}).options.ad_policy, p);
    // Near misses: a shortened name, an empty value and the right word in capitals.
    for (const char* bad : {"family", "", "FAMILIES"})
        EXPECT_NE(app::parse_options({"--ad-policy", bad}).error.find("--ad-policy"), std::string::npos) << bad;
}

// Looks for the exact wording in the help text, so changing an option's form or range there means
// changing it here.
TEST(Options, HelpDescribesTheNewOptions) {
    const std::string help = app::usage_text();
    for (const char* text : {"--ads MODE", "fill", "fail", "flaky[:SEED]", "--background-at SECONDS[:DURATION]",
                             "--at SECONDS", "0 to 3600", "--screen WIDTHxHEIGHT", "--ad-policy PROFILE"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // The upper number comes from the looks, so a help text with a fixed number fails once a child
    // is added.
    EXPECT_NE(help.find("character to play, 0 to " + std::to_string(last_character())), std::string::npos);
}

}  // namespace
