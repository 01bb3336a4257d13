/*
 * Turns short texts into clips and checks them as sound, as cached objects and through the mixer.
 * A clip can be handed out before it is spoken; samples() or build() waits until it is complete,
 * which is why tests call one of them before looking at the result. Instances made in a test have
 * their own style and cache, while shared() serves the plain case.
 */
#include "engine/audio/speech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "tests/support/test_world.h"

namespace {

using engine::ClipPtr;
using engine::Speech;

// Average loudness over the whole clip; an empty clip gives 0 instead of dividing by zero.
double rms(const std::vector<float>& s) {
    double e = 0.0;
    for (float v : s) e += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(e / double(s.size()));
}

TEST(Speech, ASentenceIsAudibleBoundedAndLongerTextsTakeLonger) {
    ASSERT_TRUE(Speech::shared().available());
    const char* texts[] = {"Go to class A.", "Go to the school canteen and eat some food.",
                           "Go to the green area and play with your friends... Freeze them when nearby."};
    double last = 0.0;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ClipPtr clip = Speech::shared().clip(text);
        const auto& s = clip->samples();
        // Holds because samples() above has already waited for the clip.
        ASSERT_TRUE(clip->ready());
        ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_LE(clip->peak(), 1.0f);
        EXPECT_GT(clip->peak(), 0.5f);
        EXPECT_GT(rms(s), 0.03);
        // The texts run from short to long, and each clip must outlast the one before by 0.3 s.
        // The first is measured against 0, so it must exceed 0.3 s itself.
        EXPECT_GT(clip->length(), last + 0.3);
        EXPECT_LT(clip->length(), 12.0);
        last = clip->length();
    }
}

TEST(Speech, ClipsAreCachedByTextAndNamedByIt) {
    Speech speech;
    ClipPtr a = speech.clip("Match the cards.");
    EXPECT_EQ(a, speech.clip("Match the cards."));
    // The key is the exact text, so a change of punctuation alone makes a new clip.
    EXPECT_NE(a, speech.clip("Match the cards!"));
    EXPECT_EQ(a->name(), "speech: Match the cards.");
}

TEST(Speech, ASlowerStyleSaysTheSameWordsOverMoreTime) {
    Speech quick({.rate = 220});
    Speech slow({.rate = 110});
    const char* text = "Pop same color balloons as the one in top left corner.";
    // Half the rate would ideally double the length; 1.4 leaves room for parts that do not stretch
    // in proportion.
    EXPECT_GT(slow.clip(text)->length(), quick.clip(text)->length() * 1.4);
}

TEST(Speech, WithoutVoiceDataClipsAreSilentAndThatIsLoggedOnce) {
    engine::LogCapture log;
    Speech mute({.voice = "no-such-voice"});
    EXPECT_FALSE(mute.available());
    // A missing voice still yields a clip, one with no frames, so callers need no null check.
    EXPECT_EQ(mute.clip("Hello there.")->frames(), 0);
    EXPECT_EQ(mute.clip("Goodbye.")->frames(), 0);
    const auto said = std::count_if(log.lines().begin(), log.lines().end(),
                                    [](const engine::LogLine& l) { return l.text.find("voice") != std::string::npos; });
    // Two clips were asked for above, yet only one line mentions the voice.
    EXPECT_EQ(said, 1);
    // The system's voice still speaks afterwards.
    Speech voice;
    EXPECT_GT(voice.clip("Hello there.")->frames(), 0);
}

TEST(Speech, AClipAskedForBeforeItIsReadyPlaysThroughTheMixerFromItsStart) {
    test::TestWorld w;
    auto& mixer = w->service<engine::AudioMixer>();
    auto* source = w->create("Voice")->add_component<engine::AudioSource>();
    Speech speech;
    source->set_clip(speech.clip("Drag the similar numbers."));
    source->play();
    ASSERT_TRUE(source->is_playing());
    source->clip()->build();  // waits for the speech thread
    // The source began playing before the clip was complete and was held at its start, so these
    // 0.6 s contain the opening words.
    const std::vector<float> out = mixer.render_seconds(0.6);
    EXPECT_GT(rms(out), 0.01);
    ASSERT_FALSE(mixer.played().empty());
    EXPECT_EQ(mixer.played().back().clip, "speech: Drag the similar numbers.");
}

}  // namespace
