/*
 * Checks the sound clips that can be asked for by name: loudness, length and finite samples for
 * each listed one, a smooth loop for songs, and four victory clips that differ from one another. A
 * clip from get() may still be unbuilt; samples() builds it on first use and ready() tells whether
 * that has happened. The tests of building therefore make a library of their own, as the shared
 * one may already hold built clips.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/programmer_error.h"

namespace {

using engine::ClipLibrary;
using engine::ClipPtr;

// Goes by the prefix alone: "song1" is held to the 15 to 30 second band, and a name without it to
// the band for effects.
bool is_song(std::string_view name) { return name.starts_with("song"); }

// Gives one step fewer than there are samples: {0, 0.2, 0.1} gives {0.2, 0.1}. Empty or
// single-sample input gives an empty result.
std::vector<float> jumps(const std::vector<float>& s) {
    std::vector<float> d;
    d.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) d.push_back(std::fabs(s[i] - s[i - 1]));
    return d;
}

TEST(ClipLibrary, EveryClipIsAudibleBoundedAndOfSensibleLength) {
    ASSERT_GE(ClipLibrary::song_names().size(), 3u);
    for (std::string_view name : ClipLibrary::names()) {
        SCOPED_TRACE(std::string(name));
        ClipPtr clip = ClipLibrary::shared().get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        const auto& s = clip->samples();
        // Fatal and ahead of the sums, because a NaN or infinity would carry into the energy and
        // make its check meaningless.
        ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_LE(clip->peak(), 0.8f + 1e-6f);
        EXPECT_GT(clip->peak(), 0.3f);
        double energy = 0.0;
        for (float v : s) energy += double(v) * v;
        // Root mean square catches what the peak misses: a lone sample of 0.5 among 10000 zeros
        // passes the peak check but gives only 0.005 here.
        EXPECT_GT(std::sqrt(energy / double(s.size())), 0.01) << "almost silent";
        if (is_song(name)) {
            EXPECT_GE(clip->length(), 15.0);
            EXPECT_LE(clip->length(), 30.0);
        } else {
            EXPECT_GE(clip->length(), 0.02);
            EXPECT_LE(clip->length(), 2.0);
            // Effects start and end at rest: no click when they begin or run out.
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
    }
}

TEST(ClipLibrary, SongsLoopWithoutAJumpAtTheSeam) {
    for (std::string_view name : ClipLibrary::song_names()) {
        SCOPED_TRACE(std::string(name));
        ClipPtr clip = ClipLibrary::shared().get(name);
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->samples();
        // The step from the last sample to the first is no bigger than a typical step inside.
        std::vector<float> d = jumps(s);
        // Puts the median step in the middle without a full sort: of 0.1, 0.4 and 0.2 it is 0.2.
        // The order of d is lost, which no longer matters.
        std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
        EXPECT_LE(std::fabs(s.front() - s.back()), d[d.size() / 2]);
    }
}

TEST(ClipLibrary, FanfaresAreDistinct) {
    std::vector<ClipPtr> v;
    for (const char* n : {"victory1", "victory2", "victory3", "victory4"}) v.push_back(ClipLibrary::shared().get(n));
    for (std::size_t a = 0; a < v.size(); ++a)
        for (std::size_t b = a + 1; b < v.size(); ++b) {
            const auto& x = v[a]->samples();
            const auto& y = v[b]->samples();
            const std::size_t n = std::min(x.size(), y.size());
            double xy = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < n; ++i) {
                xy += double(x[i]) * y[i];
                xx += double(x[i]) * x[i];
                yy += double(y[i]) * y[i];
            }
            // Correlation with loudness divided out: a copy gives 1 at any volume, and {1, 0}
            // against {1, 1} gives 0.71. The absolute value makes an upside-down copy count as the
            // same.
            EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy), 0.5) << v[a]->name() << " vs " << v[b]->name();
        }
}

TEST(ClipLibrary, CachesClipsAndAnUnknownNameIsAProgrammerError) {
    EXPECT_EQ(ClipLibrary::shared().get("pop"), ClipLibrary::shared().get("pop"));
    ClipLibrary lib(false);
    // Holds a clip beforehand, so that a null afterwards must come from the failed get().
    ClipPtr got = lib.get("pop");
    test::expect_programmer_error([&] { got = lib.get("no-such-sound"); }, "audio: no clip named 'no-such-sound'");
    if (test::carries_on) { EXPECT_EQ(got, nullptr); }
    EXPECT_FALSE(ClipLibrary::contains("no-such-sound")) << "asking is no error";
    EXPECT_TRUE(ClipLibrary::contains("click"));
}

TEST(ClipLibrary, GetNeverSynthesisesAndTheFirstUseOfTheSamplesDoes) {
    ClipLibrary lib(false);
    ClipPtr song = lib.get("song1");
    ASSERT_NE(song, nullptr);
    // Has to come before samples() is called, since that call builds the clip.
    EXPECT_FALSE(song->ready());
    EXPECT_EQ(song->name(), "song1");
    EXPECT_EQ(song->samples(), ClipLibrary::shared().get("song1")->samples()) << "the same sound either way";
    EXPECT_TRUE(song->ready());
}

TEST(ClipLibrary, TheWorkerBuildsEveryClipAskedFor) {
    ClipLibrary lib;
    lib.warm_up_async();
    std::vector<ClipPtr> clips;
    for (std::string_view name : ClipLibrary::names()) clips.push_back(lib.get(name));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Only polls ready(): calling samples() would build the clips on this thread and hide an idle
    // worker. The deadline turns a stuck worker into failures that name the clips instead of a
    // hang.
    while (std::any_of(clips.begin(), clips.end(), [](const ClipPtr& c) { return !c->ready(); }) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (const ClipPtr& c : clips) EXPECT_TRUE(c->ready()) << c->name();

    // Going away in the middle of its work leaves nothing running.
    ClipLibrary busy;
    busy.warm_up_async();
}

}  // namespace
