// The command line's ad network and background options: what each good value sets, and that a bad
// one is refused with a message naming the option.
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using engine::AdFillMode;

app::ParseResult parse(std::vector<std::string> args) { return app::parse_options(args); }

struct AdsCase {
    std::vector<std::string> args;
    AdFillMode mode;
    std::optional<std::uint64_t> seed;
};

TEST(Options, AdsTakesAModeAndFlakyAnOptionalSeed) {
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
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.ads, c.mode);
        EXPECT_EQ(r.options.ads_seed, c.seed);
    }
}

TEST(Options, BackgroundAtTakesATimeAndAnOptionalDurationAndRepeats) {
    const app::ParseResult r =
        parse({"--headless", "--background-at", "10", "--background-at", "2.5:0.25", "--background-at", "0:30"});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.options.background_at.size(), 3u);
    EXPECT_EQ(r.options.background_at[0].at, 10.0);
    EXPECT_EQ(r.options.background_at[0].duration, 2.0);  // the default
    EXPECT_EQ(r.options.background_at[1].at, 2.5);
    EXPECT_EQ(r.options.background_at[1].duration, 0.25);
    EXPECT_EQ(r.options.background_at[2].at, 0.0);
    EXPECT_EQ(r.options.background_at[2].duration, 30.0);
    EXPECT_TRUE(parse({}).options.background_at.empty());
}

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
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args.back());
        const app::ParseResult r = parse(args);
        EXPECT_NE(r.error.find(named), std::string::npos) << r.error;
    }
}

TEST(Options, HelpDescribesTheNewOptions) {
    const std::string help = app::usage_text();
    for (const char* text : {"--ads MODE", "fill", "fail", "flaky[:SEED]", "--background-at SECONDS[:DURATION]"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

}  // namespace
