/*
 * Follows a sentence from the text on the screen to the sound that is mixed. Shown text is first
 * turned into plain words, then given pauses for the speech library; the voice plays the result
 * through the mixer, while the transcript notes the words without the added pauses. The voice says
 * one sentence at a time, takes its volume and mute from the sound effects' source, lowers the
 * music while it is heard, and keeps its on/off switch in the preferences.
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
#include "game/core/ui_kit.h"
#include "tests/support/test_world.h"

namespace {

// Title case becomes sentence case, with a capital again after "..." or "!", while the letters
// naming a class and the word "I" keep theirs. Some phrases are replaced: "Goto The Class A" loses
// its article and "Out Side" is joined even across two spaces, but not across a comma. Extra
// spaces go, at the ends as well.
TEST(SpokenWords, TheDesignsSentencesAreReadAsPlainSpeech) {
    const struct {
        const char* shown;
        const char* said;
    } cases[] = {
        {"Goto The Class A And Take Class", "Go to class A and take class"},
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

// The letter A naming a class gets a pause, or the speech library reads it as the article.
TEST(SpokenWords, TheLetterANamingSomethingIsPronouncedWithAPause) {
    // The comma is added only where the naming A is followed by another word in the same sentence.
    // An A that begins a sentence as the article is left alone, and so is one that already has a
    // full stop or question mark after it. Spaces are kept here, even double ones, unlike in the
    // step before.
    const struct {
        const char* words;
        const char* given;
    } cases[] = {
        {"Go to class A for your lesson.", "Go to class A, for your lesson."},
        {"Go to class A.", "Go to class A."},
        {"A cat is in class A", "A cat is in class A"},
        {"Is it A? A dog is.", "Is it A? A dog is."},
        {"Class B  and A  then", "Class B  and A,  then"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(game::pronounced(c.words), c.given) << c.words;
}

class VoiceTest : public ::testing::Test {
protected:
    void SetUp() override { transcript = &w->service<game::Transcript>(); }

    // Reads the "speak" events in the order they were noted. These hold the words as given to the
    // voice, before any pause is added.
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

TEST_F(VoiceTest, SaysTheWordsThroughTheMixerAndNotesThemWithWhatIsShown) {
    game::say(w.world(), "Go to class A for your lesson.", "Goto The Class A And Take Class");
    EXPECT_EQ(spoken(), std::vector<std::string>{"Go to class A for your lesson."});
    EXPECT_EQ(transcript->all("speak").back()->text("shown"), "Goto The Class A And Take Class");
    ASSERT_FALSE(mixer().played().empty());
    // The clip is named after the pronounced form, so the comma after "class A" appears here but
    // not in the transcript.
    EXPECT_EQ(mixer().played().back().clip, "speech: Go to class A, for your lesson.");
    EXPECT_EQ(mixer().played().back().source, "Voice");
    EXPECT_TRUE(w->service<game::Voice>().speaking());

    // Takes just the shown text and works out the words from it, so "Out Side" is said as
    // "outside" while the event keeps both forms.
    game::say_shown(w.world(), "Go Out Side");
    EXPECT_EQ(spoken().back(), "Go outside");
    EXPECT_EQ(transcript->all("speak").back()->text("shown"), "Go Out Side");
    game::say(w.world(), "Level one.", "Level one.");
    EXPECT_EQ(transcript->all("speak").back()->field("shown"), nullptr) << "shown is noted only when it differs";
    game::say(w.world(), "");
    // Three sentences have been said so far; the empty one adds no event.
    EXPECT_EQ(spoken().size(), 3u) << "nothing is said for an empty text";
}

TEST_F(VoiceTest, ANewSentenceCutsOffTheOneBeingSaid) {
    auto& voice = w->service<game::Voice>();
    voice.say("Match the Cards.");
    w.frame();
    voice.say("Level Complete!");
    // One voice in the mixer means that the second sentence replaced the first instead of sounding
    // over it.
    EXPECT_EQ(mixer().voice_count(), 1);
    EXPECT_TRUE(voice.speaking());
}

TEST_F(VoiceTest, FollowsTheSoundEffectsVolumeAndMute) {
    auto* effects = w->create("SoundManager")->add_component<engine::AudioSource>();
    auto& voice = w->service<game::Voice>();
    const char* text = "Drag the Similar Shapes By Color";
    // Built in advance, so the second of sound measured below does not depend on when the clip
    // becomes ready.
    engine::Speech::shared().clip(text)->build();
    // Sets the effects' volume and mute, says the sentence from its start and returns the root
    // mean square of one second of the mix. The effects source has no clip of its own, so what is
    // measured is the voice.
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
    // Guards the ratios below: with a silent reference they would mean nothing.
    ASSERT_GT(full, 0.01);
    // The level follows the volume in proportion, so a quarter of the volume gives a quarter of
    // the level, give or take 0.03.
    EXPECT_NEAR(level(0.25f, false) / full, 0.25, 0.03);
    EXPECT_LT(level(1.0f, true), full * 0.01);
}

// The music dips about 10 dB while the voice is heard and comes back once it has finished; a muted
// voice leaves the music alone.
TEST_F(VoiceTest, TheMusicDucksWhileTheVoiceSpeaksAndComesBackAfter) {
    auto* effects = w->create("SoundManager")->add_component<engine::AudioSource>();
    // Thirty seconds at a constant level, so there is music under the sentence for as long as it
    // lasts.
    auto* music = w->create("MusicManager")->add_component<engine::AudioSource>(
        std::make_shared<const engine::AudioClip>("tune", std::vector<float>(engine::AudioClip::sample_rate * 30, 0.5f)),
        true, true);
    auto& voice = w->service<game::Voice>();
    const char* text = "Go to the library.";
    engine::Speech::shared().clip(text)->build();
    w.frame();
    ASSERT_TRUE(music->is_playing());
    EXPECT_FLOAT_EQ(music->duck(), 1.0f);
    voice.say(text);
    ASSERT_TRUE(voice.speaking());
    // The dip is gradual: after 0.1 s the gain lies between full and the ducked value, and 0.2 s
    // later it has arrived.
    w.seconds(0.1);
    EXPECT_GT(music->duck(), game::kMusicDuckGain);
    EXPECT_LT(music->duck(), 1.0f) << "on its way down";
    w.seconds(0.2);
    // A level of -10 dB is a gain of about 0.316, since 20 × log10(0.316) is about -10.
    EXPECT_NEAR(20.0 * std::log10(music->duck()), -10.0, 0.1);
    // Limited to 600 frames, so a voice that does not finish fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && voice.speaking(); ++i) w.frame();
    ASSERT_FALSE(voice.speaking());
    w.seconds(0.3);
    EXPECT_FLOAT_EQ(music->duck(), 1.0f) << "back once the sentence is over";

    effects->set_mute(true);
    voice.say(text);
    w.seconds(0.3);
    EXPECT_FLOAT_EQ(music->duck(), 1.0f) << "nothing to hear over the music";
}

// What a panel shows, read from the screen tree: its texts as sentences, then its buttons as a choice.
TEST_F(VoiceTest, APanelIsReadFromTheScreenTree) {
    // The two texts are closed as sentences, a full stop being added where there is no end mark,
    // and the buttons follow in the order they were made, joined by commas and a last "or". The
    // button labelled "X" is left out.
    engine::GameObject* canvas = game::ui_kit::create_screen_canvas(w.world(), "Canvas", 0);
    engine::GameObject* panel = &game::ui_kit::add_panel(w.world(), "Panel", canvas, glm::vec4(1.0f))->game_object();
    game::ui_kit::add_text(w.world(), "Title", panel, "Level Complete!", {400.0f, 80.0f}, {0.0f, 200.0f}, 40.0f);
    game::ui_kit::add_text(w.world(), "Sub", panel, "See you soon", {400.0f, 80.0f}, {0.0f, 120.0f}, 40.0f);
    for (const char* label : {"Next", "Replay", "Menu", "X"})
        game::ui_kit::add_picture_button(w.world(), label, panel, label, game::ui_kit::picture::play, {200.0f, 80.0f},
                                         {0.0f, 0.0f}, glm::vec4(1.0f), nullptr);
    // A child of the canvas and not of the panel, so its words must not be read.
    game::ui_kit::add_text(w.world(), "Elsewhere", canvas, "Not on the panel", {400.0f, 80.0f}, {0.0f, -200.0f}, 40.0f);
    w.frame();
    EXPECT_EQ(game::panel_words(w.world(), *panel), "Level complete! See you soon. Next, replay or menu.");
    panel->set_active(false);
    w.frame();
    EXPECT_EQ(game::panel_words(w.world(), *panel), "") << "nothing is said of a panel not shown";
}

// The voice is on unless a number equal to zero is stored: a missing key or a text leaves it on,
// and 0.0 turns it off just as 0 does.
TEST_F(VoiceTest, TheSavedSwitchIsReadDefensively) {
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
        // The value is stored before the voice of this new world is asked for, so it is what the
        // voice finds.
        c.store(world->service<engine::PreferencesStore>());
        EXPECT_EQ(world->service<game::Voice>().on(), c.on) << c.what;
    }
}

TEST_F(VoiceTest, TurnedOffItSaysNothingStopsAtOnceAndSavesThat) {
    auto& voice = w->service<game::Voice>();
    voice.say("Go to Library!");
    // Switching off has to cut the sentence already under way, as well as keep later ones from
    // starting.
    voice.set_on(false);
    EXPECT_FALSE(voice.speaking());
    EXPECT_EQ(prefs().get_int("VoiceOn"), 0);
    voice.say("Go back to the bus!");
    // The second sentence was refused before it was noted, so the transcript lists just what was
    // really said.
    EXPECT_EQ(spoken(), std::vector<std::string>{"Go to Library!"});
    voice.set_on(true);
    EXPECT_EQ(prefs().get_int("VoiceOn"), 1);
}

}  // namespace
