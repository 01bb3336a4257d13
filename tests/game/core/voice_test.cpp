/*
 * Checks how a shown sentence is turned into speech, played and switched off. Saying a text notes
 * it in the transcript as shown, while the clip that reaches the mixer is made from its spoken
 * form. The voice takes its loudness from the audio source on the SoundManager object, and whether
 * it speaks at all from a saved key. The tests therefore set up the source or the key first, then
 * speak, and read the result from the mixer, the transcript or the store.
 */
#include "game/core/voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/speech.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "tests/support/test_world.h"

namespace {

TEST(SpokenWords, TheDesignsSentencesAreReadAsPlainSpeech) {
    // Capitals inside a sentence are lowered, but a letter naming a class keeps its own: \"A Cat
    // Is In Class A\" gives \"A cat is in class A\". Class A gets a comma before \"and\" where
    // class B gets none. \"Out Side\" is joined even across several spaces, yet a comma between
    // the two words keeps them apart, and surrounding spaces are dropped.
    const struct {
        const char* shown;
        const char* said;
    } cases[] = {
        {"Goto The Class A And Take Class", "Go to class A, and take class"},
        {"Goto The Class B And Take Class", "Go to class B and take class"},
        {"Goto The School Canteen And Eat Some Food", "Go to the school canteen and eat some food"},
        {"Goto The Green Area And Play With Your Friends... Freeze Them When Nearby",
         "Go to the green area and play with your friends... Freeze them when nearby"},
        {"Go Out Side Spend Some Time", "Go outside spend some time"},
        {"Go to Library!", "Go to library!"},
        {"Arranged The Words", "Arrange the words"},
        {"Match The Animal With The First Letter Of Their Name", "Match the animal with the first letter of their name"},
        {"Enter the correct comibination lock by rotating lock.", "Enter the correct combination lock by rotating lock."},
        {"Pop same color balloons as the one in top left corner.", "Pop same color balloons as the one in top left corner."},
        {"RATE THIS GAME", "Rate this game"},
        {"How do you like this game? Help others by rating it on the AppStore",
         "How do you like this game? Help others by rating it on the app store"},
        {"Level Complete!", "Level complete!"},
        {"A Cat Is In Class A", "A cat is in class A"},
        {"  Out  side,   I Said  ", "Outside, I said"},
        {"Out, Side", "Out, side"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(game::spoken_words(c.shown), c.said) << "shown: " << c.shown;
}

class VoiceTest : public ::testing::Test {
protected:
    void SetUp() override { transcript = &w->service<game::Transcript>(); }

    // Collects the sentences in the order they were noted, in their shown form and not in the form
    // that is spoken.
    std::vector<std::string> spoken() const {
        std::vector<std::string> out;
        for (const auto* e : transcript->all("speak")) out.push_back(e->text("text"));
        return out;
    }
    engine::AudioMixer& mixer() { return w->service<engine::AudioMixer>(); }
    engine::PreferencesStore& prefs() { return w->service<engine::PreferencesStore>(); }

    test::TestWorld w;
    game::Transcript* transcript = nullptr;
};

TEST_F(VoiceTest, SaysTheShownTextThroughTheMixerAndNotesItAsShown) {
    game::say(w.world(), "Goto The Class A And Take Class");
    EXPECT_EQ(spoken(), std::vector<std::string>{"Goto The Class A And Take Class"});
    ASSERT_FALSE(mixer().played().empty());
    // The clip is named after the spoken form, while the transcript entry above keeps the original
    // wording, so the two must differ here.
    EXPECT_EQ(mixer().played().back().clip, "speech: Go to class A, and take class");
    EXPECT_EQ(mixer().played().back().source, "Voice");
    EXPECT_TRUE(w->service<game::Voice>().speaking());
    game::say(w.world(), "");
    EXPECT_EQ(spoken().size(), 1u) << "nothing is said for an empty text";
}

TEST_F(VoiceTest, ANewSentenceCutsOffTheOneBeingSaid) {
    auto& voice = w->service<game::Voice>();
    voice.say("Match the Cards.");
    w.frame();
    voice.say("Level Complete!");
    // One voice in the mixer after two sentences means that the second took the place of the first
    // and was not laid over it.
    EXPECT_EQ(mixer().voice_count(), 1);
    EXPECT_TRUE(voice.speaking());
}

TEST_F(VoiceTest, FollowsTheSoundEffectsVolumeAndMute) {
    // The object needs this name but no sound manager component: an audio source on it is enough
    // for the voice to follow.
    auto* effects = w->create("SoundManager")->add_component<engine::AudioSource>();
    auto& voice = w->service<game::Voice>();
    const char* text = "Drag the Similar Shapes By Color";
    // The clip of the spoken form is built before anything is measured, so the three measurements
    // below use the same prepared clip.
    engine::Speech::shared().clip(game::spoken_words(text))->build();
    // Says the sentence afresh at the given volume and returns the root mean square of one
    // rendered second. Starting again each time means the same stretch of speech is compared, so a
    // quarter of the volume should give a quarter of the level.
    auto level = [&](float volume, bool mute) {
        effects->set_volume(volume);
        effects->set_mute(mute);
        voice.say(text);
        std::vector<float> out = mixer().render_seconds(1.0);
        double e = 0.0;
        for (float v : out) e += double(v) * v;
        return std::sqrt(e / double(out.size()));
    };
    const double full = level(1.0f, false);
    // The level at full volume is the divisor below; a silent clip would make the ratio
    // meaningless, so the test stops here in that case.
    ASSERT_GT(full, 0.01);
    EXPECT_NEAR(level(0.25f, false) / full, 0.25, 0.03);
    EXPECT_LT(level(1.0f, true), full * 0.01);
}

TEST_F(VoiceTest, TheSavedSwitchIsReadDefensively) {
    // Only a stored zero, whole or real, turns the voice off. An absent key, another number or a
    // text leaves it on, so a damaged value does not silence the game.
    const struct {
        const char* what;
        std::function<void(engine::PreferencesStore&)> store;
        bool on;
    } cases[] = {
        {"absent", [](engine::PreferencesStore&) {}, true},
        {"0", [](engine::PreferencesStore& p) { p.set_int("VoiceOn", 0); }, false},
        {"1", [](engine::PreferencesStore& p) { p.set_int("VoiceOn", 1); }, true},
        {"7", [](engine::PreferencesStore& p) { p.set_int("VoiceOn", 7); }, true},
        {"0.0", [](engine::PreferencesStore& p) { p.set_float("VoiceOn", 0.0f); }, false},
        {"text", [](engine::PreferencesStore& p) { p.set_string("VoiceOn", "yes"); }, true},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        // The value is stored before the voice is first asked for in this world, so whatever the
        // voice reads when it is made is already there.
        c.store(world->service<engine::PreferencesStore>());
        EXPECT_EQ(world->service<game::Voice>().on(), c.on) << c.what;
    }
}

TEST_F(VoiceTest, TurnedOffItSaysNothingStopsAtOnceAndSavesThat) {
    auto& voice = w->service<game::Voice>();
    voice.say("Go to Library!");
    voice.set_on(false);
    EXPECT_FALSE(voice.speaking());
    EXPECT_EQ(prefs().get_int("VoiceOn"), 0);
    // Said while the switch is off, so it leaves no transcript entry and the list below still
    // holds the first sentence alone.
    voice.say("Go back to the bus!");
    EXPECT_EQ(spoken(), std::vector<std::string>{"Go to Library!"});
    voice.set_on(true);
    EXPECT_EQ(prefs().get_int("VoiceOn"), 1);
}

}  // namespace
