/*
 * Mixes clips of constant value and compares the samples that come out with sums worked out by
 * hand. Sound moves on in two ways, by world frames as in a headless run and by rendering from the
 * mixer as a device would, and several tests use both on the same voices. A source starts, holds
 * or ends voices in the mixer that all sources of a world share, so the voice count and the play
 * record are read there. Gains move in short ramps, which is why levels are taken from the end of
 * a rendered stretch.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "tests/support/programmer_error.h"
#include "tests/support/test_world.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::ClipPtr;

// Constant-valued clips make the mixed level exact: what comes out is the sum of value x gain.
ClipPtr level_clip(const std::string& name, float value, double seconds) {
    // The length is given in seconds and turned into samples at the clip rate, all of the same
    // value.
    return std::make_shared<const AudioClip>(name,
                                             std::vector<float>(std::size_t(seconds * AudioClip::sample_rate), value));
}

// Each test gets its own world and so its own mixer, with no voices or records left from another
// test. Note that level() isn't a mere look: it renders 0.02 s, and playing voices move on by that
// much.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* make_source(const std::string& name) {
        return w->create(name)->add_component<AudioSource>();
    }
    AudioMixer& mixer() { return w->service<AudioMixer>(); }
    // The level after gain ramps have settled.
    float level() { return mixer().render_seconds(0.02).back(); }

    test::TestWorld w;
    // Two seconds outlast the level() calls of a test; the 0.1 s clip is for tests that need to
    // reach an end. The values are binary fractions, so their sums come out exact.
    ClipPtr half = level_clip("half", 0.5f, 2.0);
    ClipPtr quarter = level_clip("quarter", 0.25f, 2.0);
    ClipPtr short_clip = level_clip("short", 0.5f, 0.1);
};

TEST_F(AudioSourceTest, PlayCutsThePreviousPlayWhileOneShotsOverlap) {
    AudioSource* s = make_source("SoundManager");
    s->set_clip(half);
    s->play();
    s->set_clip(quarter);
    // Replaces the voice of the first clip: both together would give 0.75.
    s->play();
    EXPECT_FLOAT_EQ(level(), 0.25f);
    // Playing the same clip again also replaces its voice instead of adding a second 0.25.
    s->play();
    EXPECT_FLOAT_EQ(level(), 0.25f);

    s->play_one_shot(quarter);
    // The clip gives 0.25, the first one-shot 0.25 and this one 0.5 x 0.5 = 0.25, in all 0.75.
    s->play_one_shot(half, 0.5f);
    EXPECT_FLOAT_EQ(level(), 0.75f);
    s->play();  // restarting the clip leaves the one-shots sounding
    EXPECT_FLOAT_EQ(level(), 0.75f);
    // Unlike play(), stop() ends the one-shots too.
    s->stop();
    EXPECT_FLOAT_EQ(level(), 0.0f);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, VolumeMuteAndMasterScaleTheMix) {
    AudioSource* a = make_source("a");
    AudioSource* b = make_source("b");
    a->set_clip(half);
    b->set_clip(quarter);
    a->play();
    b->play();
    EXPECT_FLOAT_EQ(level(), 0.75f);
    // 0.5 x 0.5 from a and 0.25 from b make 0.5. The master volume then halves the sum to 0.25,
    // and muting b leaves 0.5 x 0.5 x 0.5 = 0.125.
    a->set_volume(0.5f);
    EXPECT_FLOAT_EQ(level(), 0.5f);
    mixer().set_master_volume(0.5f);
    EXPECT_FLOAT_EQ(level(), 0.25f);
    b->set_mute(true);
    EXPECT_FLOAT_EQ(level(), 0.125f);
    EXPECT_TRUE(b->is_playing()) << "muted sources keep playing";
    b->set_mute(false);
    mixer().set_master_volume(1.0f);
    // A volume above 1 is brought down to 1, so a gives its plain 0.5 again.
    a->set_volume(7.0f);
    EXPECT_FLOAT_EQ(a->volume(), 1.0f);
    // Two channels are interleaved, so the last two values are one moment's left and right. Each
    // gets the full 0.75, not a half share.
    std::vector<float> stereo = mixer().render_seconds(0.01, 2);
    EXPECT_FLOAT_EQ(stereo[stereo.size() - 2], 0.75f);
    EXPECT_FLOAT_EQ(stereo.back(), 0.75f);

    // With the 0.75 already sounding, two more halves would make 1.75.
    a->play_one_shot(half);
    a->play_one_shot(half);
    EXPECT_FLOAT_EQ(level(), 1.0f) << "the mix is clipped to [-1, 1]";
}

TEST_F(AudioSourceTest, VolumeChangesRampInsteadOfJumping) {
    AudioSource* s = make_source("s");
    s->set_clip(half);
    s->play();
    s->set_mute(true);
    std::vector<float> out = mixer().render_seconds(0.02);
    // A mute without a ramp would show as one step of 0.5. The ramp must also be over within the
    // 0.02 s rendered, as the last sample has to be exactly zero.
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::fabs(out[i] - out[i - 1]), 0.01f) << i;
    EXPECT_EQ(out.back(), 0.0f);
}

// A ducked source goes down in a straight line over the ramp, on top of its volume, and comes back
// the same way; another source is not touched.
TEST_F(AudioSourceTest, ADuckLowersTheSourceOverItsRampAndLiftsItBack) {
    AudioSource* music = make_source("music");
    AudioSource* other = make_source("other");
    // Ten seconds, so that neither clip ends while the ramps run.
    music->set_clip(level_clip("long", 0.5f, 10.0));
    other->set_clip(level_clip("long2", 0.25f, 10.0));
    music->set_volume(0.8f);
    music->play();
    other->play();
    EXPECT_FLOAT_EQ(level(), 0.65f);
    // Takes the gain to reach and the seconds to get there. It multiplies the volume: 0.5 x 0.8 =
    // 0.4 before the duck, 0.1 at its end.
    music->set_duck(0.25f, 0.2);
    std::vector<float> out = mixer().render_seconds(0.1);
    // Half of the way from 1 to 0.25 is 0.625, and 0.4 x 0.625 is 0.25. With 0.25 from the other
    // source the level is 0.5.
    EXPECT_NEAR(out.back(), 0.25f + 0.4f * (1.0f - 0.75f * 0.5f), 0.02f) << "halfway down after half the ramp";
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::fabs(out[i] - out[i - 1]), 0.01f) << i;
    // 0.25 s rendered in all, past the 0.2 s ramp.
    mixer().render_seconds(0.15);
    EXPECT_FLOAT_EQ(music->duck(), 0.25f);
    EXPECT_FLOAT_EQ(level(), 0.25f + 0.4f * 0.25f);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f) << "the volume stays the player's setting";
    music->set_duck(1.0f, 0.2);
    w.seconds(0.25);  // headless playback moves the ramp too
    EXPECT_FLOAT_EQ(music->duck(), 1.0f);
    EXPECT_FLOAT_EQ(level(), 0.65f);
    music->set_duck(0.5f, 0.0);
    EXPECT_FLOAT_EQ(music->duck(), 0.5f) << "no ramp: at once";
}

TEST_F(AudioSourceTest, SilencedSourcesStopTheirVoices) {
    struct Case {
        const char* name;
        void (*silence)(test::TestWorld&, AudioSource*);
    };
    // Each entry is a way for a source to fall silent without stop() being called.
    const Case cases[] = {
        {"disable component", [](test::TestWorld&, AudioSource* s) { s->set_enabled(false); }},
        {"deactivate object", [](test::TestWorld&, AudioSource* s) { s->game_object().set_active(false); }},
        {"destroy object", [](test::TestWorld& tw, AudioSource* s) { tw->destroy(&s->game_object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = make_source(c.name);
        s->set_clip(half);
        // A looping clip never ends by itself, so a count of zero later can only come from the
        // silencing.
        s->set_loop(true);
        s->play();
        s->play_one_shot(quarter);
        // The mixer is shared by all cases, so this also fails if the case before left a voice
        // behind.
        ASSERT_EQ(mixer().voice_count(), 2);
        // From here on only the mixer is asked: one of the cases destroys the object, and s with
        // it.
        c.silence(w, s);
        w.frame();
        EXPECT_FLOAT_EQ(level(), 0.0f);
        EXPECT_EQ(mixer().voice_count(), 0);
    }
}

TEST_F(AudioSourceTest, DisabledSourceIgnoresPlays) {
    AudioSource* s = make_source("off");
    s->set_clip(half);
    s->set_enabled(false);
    // Plays on a disabled source are dropped, not kept for later, and leave no record.
    s->play();
    s->play_one_shot(half);
    EXPECT_FALSE(s->is_playing());
    EXPECT_FLOAT_EQ(level(), 0.0f);
    EXPECT_TRUE(mixer().played().empty());
    s->set_enabled(true);  // not resumed: nothing was playing
    EXPECT_FLOAT_EQ(level(), 0.0f);
    s->play();
    EXPECT_FLOAT_EQ(level(), 0.5f);
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeEvenWhenTheGameIsPaused) {
    AudioSource* s = make_source("s");
    s->set_clip(short_clip);
    // Stops game time only; voices go by real time, so the 0.1 s clip still runs out.
    w->time().time_scale = 0.0f;
    s->play();
    w.seconds(0.05);
    EXPECT_TRUE(s->is_playing());
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(s->time(), 0.05, 0.02);
    w.seconds(0.1);
    EXPECT_FALSE(s->is_playing());
    // Once a clip has ended, its time reads zero and not its length.
    EXPECT_EQ(s->time(), 0.0);
    EXPECT_EQ(mixer().voice_count(), 0);
}

// A clip still being built is played and recorded at once, stays silent and held at its start
// (headless frames and device mixing alike), and sounds from its first sample once it is ready.
TEST_F(AudioSourceTest, AClipPlayedBeforeItIsReadySoundsFromItsStartOnceItIs) {
    // Holds the builder thread inside the clip's maker until the test lets go, so the clip stays
    // unready for as long as the checks need.
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    auto late = std::make_shared<const AudioClip>("late", AudioClip::Maker([gate] {
        gate.wait();
        std::vector<float> samples(AudioClip::sample_rate, 0.0f);
        std::fill_n(samples.begin(), AudioClip::sample_rate / 10, 0.5f);  // loud for its first 0.1 s only
        return samples;
    }));
    // The thread takes its own share of the clip, which keeps it alive while it is being built.
    std::thread builder([late] { late->build(); });
    AudioSource* s = make_source("s");
    s->set_clip(late);
    s->play();
    EXPECT_FALSE(late->ready());
    EXPECT_TRUE(s->is_playing());
    ASSERT_EQ(mixer().played().size(), 1u);
    EXPECT_EQ(mixer().played()[0].clip, "late");
    // Three times the loud part. Had the position moved on in silence, the 0.5 would be over when
    // the clip gets ready and the level below would be zero.
    w.seconds(0.3);
    EXPECT_EQ(level(), 0.0f);
    EXPECT_EQ(s->time(), 0.0);
    EXPECT_TRUE(s->is_playing());

    // Must come before the join: the builder waits on this gate, and joining first would never
    // return.
    go.set_value();
    builder.join();
    EXPECT_FLOAT_EQ(level(), 0.5f);
    // Longer than the clip's one second, so it ends by itself.
    w.seconds(1.1);
    EXPECT_FALSE(s->is_playing());

    // Stopped before it was ready, it never sounds.
    auto never = std::make_shared<const AudioClip>("never", AudioClip::Maker([] { return std::vector<float>(100, 1.0f); }));
    s->set_clip(never);
    s->play();
    s->stop();
    const std::vector<float> out = mixer().render_seconds(0.02);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    // Finishing the build must not bring back the voice that stop() ended.
    never->build();
    w.frame();
    EXPECT_EQ(mixer().voice_count(), 0);
    EXPECT_EQ(level(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    AudioSource* s = make_source("music");
    s->set_clip(short_clip);
    s->set_loop(true);
    s->play();
    // Three and a half passes of the 0.1 s clip; the time read is the place in the current pass,
    // not the sum.
    w.seconds(0.35);
    EXPECT_TRUE(s->is_playing());
    EXPECT_LT(s->time(), 0.1);
    // The running pass is played to its end, about 0.05 s more, and no new one begins.
    s->set_loop(false);
    w.seconds(0.15);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnpaused) {
    AudioSource* s = make_source("s");
    s->set_clip(half);
    s->play();
    w.seconds(0.5);
    s->pause();
    const double at = s->time();
    // A whole second passes, and neither these frames nor the level() below may move the position.
    w.seconds(1.0);
    EXPECT_FALSE(s->is_playing());
    EXPECT_DOUBLE_EQ(s->time(), at);
    EXPECT_FLOAT_EQ(level(), 0.0f);
    s->unpause();
    EXPECT_TRUE(s->is_playing());
    EXPECT_FLOAT_EQ(level(), 0.5f);
    // 0.5 s of the 2 s were played before the pause, so 1.5 s remain.
    w.seconds(1.6);
    EXPECT_FALSE(s->is_playing()) << "the clip ends 1.5 s of play after the pause";
}

// The world's time hold (the app away, a full-screen ad over it) holds every voice where it is,
// silent, headless frames and device mixing alike; each goes on from there when it ends.
TEST_F(AudioSourceTest, TheTimeHoldSilencesAndHoldsEveryVoiceUntilItEnds) {
    AudioSource* music = make_source("music");
    music->set_clip(half);
    music->play();
    // One voice from a clip and one from a one-shot, on separate sources: the hold has to reach
    // both kinds.
    AudioSource* cue = make_source("cue");
    cue->play_one_shot(quarter);
    w.seconds(0.5);
    const double at = music->time();
    w->time().held = true;
    w.seconds(3.0);  // longer than either clip
    EXPECT_DOUBLE_EQ(music->time(), at);
    EXPECT_FLOAT_EQ(level(), 0.0f);
    // Held voices keep their places in the mixer; silence here doesn't mean they ended.
    EXPECT_EQ(mixer().voice_count(), 2);
    w->time().held = false;
    w.frame();
    EXPECT_FLOAT_EQ(level(), 0.75f);
    w.seconds(1.6);
    EXPECT_EQ(mixer().voice_count(), 0) << "both end 1.5 s of play after the hold";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnTheFirstFrameAndOnEachReEnable) {
    AudioSource* s = make_source("MusicManager");
    s->set_clip(half);
    s->set_loop(true);
    s->set_play_on_awake(true);
    // Setting the flag starts nothing by itself; the first frame does.
    EXPECT_FALSE(s->is_playing());
    w.frame();
    EXPECT_TRUE(s->is_playing());
    s->set_enabled(false);
    EXPECT_FALSE(s->is_playing());
    // This time the play starts within the call, with no frame needed.
    s->set_enabled(true);
    EXPECT_TRUE(s->is_playing());
    // One play from the first frame and one from the enable.
    EXPECT_EQ(mixer().played().size(), 2u);
}

TEST_F(AudioSourceTest, RecordsEveryPlayAndTellsListeners) {
    AudioSource* s = make_source("SoundManager");
    s->set_volume(0.5f);
    std::vector<std::string> heard;
    const int id = mixer().add_play_listener([&](const engine::PlayRecord& r) { heard.push_back(r.clip); });
    // Moves frame count and time off zero, so the values compared below can't match by default.
    w.frames(3);
    s->set_clip("click");
    s->play();
    // A muted play is still recorded and told to listeners, with its muted flag set and its volume
    // not lowered.
    s->set_mute(true);
    s->play_one_shot("pop", 0.5f);

    const auto& played = mixer().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "click");
    EXPECT_EQ(played[0].source, "SoundManager");
    EXPECT_EQ(played[0].frame, w->time().frame_count);
    EXPECT_DOUBLE_EQ(played[0].time, w->time().time);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_FALSE(played[0].one_shot);
    EXPECT_FALSE(played[0].muted);
    EXPECT_EQ(played[1].clip, "pop");
    // The source's 0.5 times the one-shot's own 0.5.
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
    EXPECT_TRUE(played[1].one_shot);
    EXPECT_TRUE(played[1].muted);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "pop"}));

    // After removal the play is still recorded, one entry in the cleared list, but heard stays at
    // two.
    mixer().remove_play_listener(id);
    mixer().clear_played();
    s->play();
    EXPECT_EQ(mixer().played().size(), 1u);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioSourceTest, BadInputIsLoggedAndHarmless) {
    engine::LogCapture log;
    AudioSource* s = make_source("s");
    s->set_volume(0.4f);
    // Not a number is refused with an error, and the volume set before stays.
    s->set_volume(std::nanf(""));
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(log.contains("not a number", engine::LogLevel::Error));
    s->play();
    EXPECT_TRUE(log.contains("without a clip", engine::LogLevel::Error));
    // An unknown name is a programmer error; a debug build aborts on it (the clip library's tests
    // show that without its worker thread in the way of a forked death test).
    if (test::carries_on) {
        bool set = true;
        test::expect_programmer_error([&] { set = s->set_clip("nonexistent"); }, "audio: no clip named 'nonexistent'");
        EXPECT_FALSE(set);
    }
    // A null clip and a scale that is not a number each start no voice, so the level stays zero.
    s->play_one_shot(ClipPtr{}, 1.0f);
    s->play_one_shot(half, std::nanf(""));
    EXPECT_FLOAT_EQ(level(), 0.0f);
    // A negative rate is not taken over; the mixer stays at the clip rate.
    mixer().set_output_rate(-5);
    EXPECT_EQ(mixer().output_rate(), AudioClip::sample_rate);
}

TEST_F(AudioSourceTest, OutputRateResamplesPlayback) {
    AudioSource* s = make_source("s");
    s->set_clip(short_clip);
    // The clip must last 0.1 s whatever the output rate: still playing after 0.09 s, ended by 0.11
    // s.
    mixer().set_output_rate(22050);
    s->play();
    mixer().render_seconds(0.09);
    EXPECT_TRUE(s->is_playing());
    mixer().render_seconds(0.02);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, DeviceThreadMixesWhileSourcesComeAndGo) {
    // Tells the mixer that a device does the mixing, here the thread below, while the test's own
    // thread goes on running frames.
    mixer().set_device_driven(true);
    std::atomic<bool> run{true};
    std::thread device([&] {
        // 512 moments of two channels each, as mix() is asked for.
        std::vector<float> buffer(512 * 2);
        while (run) mixer().mix(buffer.data(), 512, 2);
    });
    // Starts, destroys and mutes sources while the other thread mixes. How the two interleave
    // differs from run to run, so no exact level or count is expected.
    for (int i = 0; i < 200; ++i) {
        AudioSource* s = make_source(std::to_string(i));
        s->set_clip(i % 2 ? half : short_clip);
        s->play();
        s->play_one_shot(quarter, 0.3f);
        if (i % 3 == 0) w->destroy(&s->game_object());
        if (i % 5 == 0) s->set_mute(true);
        w.frame();
    }
    run = false;
    // The thread uses run and the mixer, so it has to end before either goes away.
    device.join();
    // The loop asks for 400 voices; the mixer must keep to its limit however many are started.
    EXPECT_LE(mixer().voice_count(), AudioMixer::max_voices);
}

}  // namespace
