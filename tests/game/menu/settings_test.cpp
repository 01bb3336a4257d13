/*
 * Checks the settings panel together with the music, effects and voice it controls, all created by
 * the start-up scene. Tests store their preferences first, call start_up so that they are applied,
 * and then work the sliders and switches through the script. Results are read on three sides that
 * have to agree: the audio sources or voice, the widgets on the panel, and the saved preferences.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/music_manager.h"
#include "game/core/voice.h"
#include "game/menu/setting_script.h"
#include "game/menu/settings_panel.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using engine::GameObject;

class Settings : public menu_test::Run {
protected:
    // This and the two lookups below work only after start_up, as they dereference what it creates
    // without a check.
    game::SettingScript& script() { return *game::SettingScript::instance; }
    engine::AudioSource& music() { return *w->find("MusicManager")->get_component<engine::AudioSource>(); }
    engine::AudioSource& effects() { return *w->find("SoundManager")->get_component<engine::AudioSource>(); }

    // Saved volumes and the voice setting are applied during this call, so a test must store them
    // before it.
    void start_up() {
        w->scenes().load(0);
        w.frame();
        w.frame();
    }
};

TEST_F(Settings, CreationMarksAnApplicationStartFlushed) {
    // Starts from a value other than 0, so that the 0 read below shows a real write.
    prefs().set_int("start", 2);
    start_up();
    EXPECT_EQ(prefs().get_int("start"), 0);
    EXPECT_GE(transcript->count("flush"), 1u);
    EXPECT_EQ(script().sound.get(), w->find("SoundManager"));
    EXPECT_EQ(script().MUsic.get(), w->find("MusicManager"));
    EXPECT_FALSE(script().game_object().child(0)->active_self()) << "the panel starts hidden";
}

TEST_F(Settings, FreshInstallPlaysAtFullVolume) {
    start_up();
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
    EXPECT_FLOAT_EQ(effects().volume(), 1.0f);
    EXPECT_FLOAT_EQ(script().MusicSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(script().SoundSlider->value(), 1.0f);
    EXPECT_FALSE(prefs().has_key("MusicVol")) << "applying the defaults writes nothing";
}

TEST_F(Settings, SavedVolumesAreApplied) {
    prefs().set_float("MusicVol", 0.25f);
    prefs().set_float("SoundVol", 0.0f);
    start_up();
    EXPECT_FLOAT_EQ(music().volume(), 0.25f);
    EXPECT_FLOAT_EQ(script().MusicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(effects().volume(), 0.0f) << "a saved 0 is kept, not taken for absent";
}

TEST_F(Settings, SlidersSetAndSaveTheVolumes) {
    start_up();
    script().MusicSlider->set_value(0.4f);
    EXPECT_FLOAT_EQ(music().volume(), 0.4f);
    EXPECT_FLOAT_EQ(prefs().get_float("MusicVol"), 0.4f);
    script().SoundSlider->set_value(0.7f);
    EXPECT_FLOAT_EQ(effects().volume(), 0.7f);
    EXPECT_FLOAT_EQ(prefs().get_float("SoundVol"), 0.7f);
    // Moving the sound slider must leave the music as it was.
    EXPECT_FLOAT_EQ(music().volume(), 0.4f);
}

TEST_F(Settings, EachSwitchTurnsItsSourceOffWithAMarkAndBackOnTwice) {
    start_up();
    // One switch to try: the handler as a pointer to member, the source it must turn off and on,
    // and the button that carries its mark. This lets one loop body cover both switches.
    struct Switch {
        void (game::SettingScript::*op)();
        engine::AudioSource* source;
        GameObject* button;
    };
    // The music switch marks soundBTN and the sound switch MUSicBTN; the panel is wired to match.
    for (const Switch s : {Switch{&game::SettingScript::music_on, &music(), w->find("Setting__")->find_child("SettingsPanel/Window/MusicButton")},
                           Switch{&game::SettingScript::Sound_on, &effects(), w->find("Setting__")->find_child("SettingsPanel/Window/SoundButton")}}) {
        ASSERT_NE(s.button, nullptr);
        // The switches rely on the mark being the button's first child, so its name is checked
        // before its state.
        GameObject* mark = s.button->child(0);
        EXPECT_EQ(mark->name(), "OffMark");
        (script().*s.op)();
        EXPECT_FALSE(s.source->enabled());
        EXPECT_TRUE(mark->active_self());
        EXPECT_EQ(cues().back(), "smallBTNS_fun");
        (script().*s.op)();
        EXPECT_TRUE(s.source->enabled());
        EXPECT_FALSE(mark->active_self());
    }
}

TEST_F(Settings, ASliderShowsEmptyAndStaysStillWhileItsSoundIsOff) {
    prefs().set_float("MusicVol", 0.7f);
    start_up();
    GameObject* panel = script().game_object().child(0);
    engine::Slider& slider = *script().MusicSlider;
    // Off by the switch here, then off by the school's Music Off (a mute) with the panel closed.
    script().music_on();
    // Moving a slider normally saves the volume, as the slider test shows. Showing it empty while
    // the music is off must not do that, or the 0.7 to return to would be lost.
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_FALSE(slider.interactable);
    script().music_on();
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_TRUE(slider.interactable);
    // Muting leaves the source enabled, so the panel has to look at both states. It does so when
    // it is opened, which is why each change here is made while it is closed and then followed by
    // set_active(true).
    music().set_mute(true);
    panel->set_active(true);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f) << "opened while muted";
    panel->set_active(false);
    music().set_mute(false);
    panel->set_active(true);
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_FLOAT_EQ(prefs().get_float("MusicVol"), 0.7f) << "the saved volume is kept while off";
    EXPECT_FLOAT_EQ(script().SoundSlider->value(), 1.0f) << "the sounds play on";
}

TEST_F(Settings, TheVoiceSwitchTurnsTheVoiceOffWithAMarkSavesItAndBackOn) {
    start_up();
    GameObject* button = w->find("Setting__")->find_child("SettingsPanel/Window/VoiceButton");
    ASSERT_NE(button, nullptr);
    GameObject* mark = button->child(0);
    EXPECT_EQ(mark->name(), "OffMark");
    // With nothing saved the voice counts as on, so the mark starts hidden; only a stored 0 turns
    // it off at start.
    EXPECT_FALSE(mark->active_self());
    auto& voice = w->service<game::Voice>();
    script().Voice_on();
    EXPECT_FALSE(voice.on());
    EXPECT_TRUE(mark->active_self());
    EXPECT_EQ(prefs().get_int("VoiceOn"), 0);
    script().game_object().child(0)->set_active(true);  // the panel open
    auto& screen = w->service<engine::ScreenTree>();
    // The lookup must see the panel that was opened just now, so the screen tree is told that its
    // contents are out of date.
    screen.invalidate();
    const engine::ScreenNode* seen = screen.button_labelled("Voice");
    ASSERT_NE(seen, nullptr) << "off, the switch still reads as its word, not as its mark's OFF";
    EXPECT_EQ(seen->object.get(), button);
    EXPECT_EQ(cues().back(), "smallBTNS_fun");
    script().Voice_on();
    EXPECT_TRUE(voice.on());
    EXPECT_FALSE(mark->active_self());
    EXPECT_EQ(prefs().get_int("VoiceOn"), 1);
}

TEST_F(Settings, ASavedVoiceOffShowsTheMarkAtStart) {
    prefs().set_int("VoiceOn", 0);
    start_up();
    // The saved value has to reach both the voice itself and the mark on its button.
    EXPECT_FALSE(w->service<game::Voice>().on());
    EXPECT_TRUE(w->find("Setting__")->find_child("SettingsPanel/Window/VoiceButton")->child(0)->active_self());
}

TEST_F(Settings, EverySwitchCarriesAPictureBesideItsWord) {
    start_up();
    // The object name of each button beside the word it must show; the two differ for
    // "SoundButton", which reads "Sounds".
    const struct {
        const char* button;
        const char* word;
    } switches[] = {{"MusicButton", "Music"}, {"SoundButton", "Sounds"}, {"VoiceButton", "Voice"}};
    for (const auto& s : switches) {
        GameObject* b = w->find("Setting__")->find_child(std::string("SettingsPanel/Window/") + s.button);
        ASSERT_NE(b, nullptr) << s.button;
        GameObject* label = b->find_child("Label");
        GameObject* picture = b->find_child("Picture");
        ASSERT_NE(label, nullptr) << s.button;
        ASSERT_NE(picture, nullptr) << s.button;
        EXPECT_EQ(label->get_component<engine::Text>()->text, s.word) << "the word stays as it was";
        EXPECT_FALSE(picture->get_component<engine::Text>()->text.empty());
        const auto l = label->get_component<engine::RectTransform>()->screen_rect();
        const auto p = picture->get_component<engine::RectTransform>()->screen_rect();
        // The picture's right edge may pass the word's left edge by one pixel at most, which
        // leaves room for rounding. With a word starting at x = 200 the picture must end at 201 or
        // before.
        EXPECT_LE(p.max().x, l.min.x + 1.0f) << s.button << ": the picture sits at the word's left, apart from it";
    }
}

TEST_F(Settings, CloseHidesThePanelAndAsksForAnInterstitial) {
    start_up();
    // The panel is activated directly, not through the menu's Setting handler, as this test needs
    // only the start-up scene.
    script().game_object().child(0)->set_active(true);
    script().CUT();
    EXPECT_FALSE(script().game_object().child(0)->active_self());
    auto calls = ad_calls();
    ASSERT_GE(calls.size(), 2u);
    // The order matters: the rectangle ad of the panel is hidden before the full-screen one is
    // asked for.
    EXPECT_EQ(calls[calls.size() - 2], "HideMREC");
    EXPECT_EQ(calls.back(), "ShowInterstitial");
}

TEST_F(Settings, ASecondCopyStillMarksTheStartAndRemovesItself) {
    start_up();
    game::SettingScript* first = &script();
    // Set back to 1 so that the 0 below can be credited to the copy, since the first panel has
    // already written its own.
    prefs().set_int("start", 1);
    engine::Ref<GameObject> copy = w->create("Setting__ copy");
    copy->add_component<game::SettingScript>();
    // The Ref turns null as soon as the component has been added, with no frame in between: the
    // copy removes its whole object while it is being created.
    EXPECT_FALSE(copy);
    EXPECT_EQ(prefs().get_int("start"), 0);
    EXPECT_EQ(game::SettingScript::instance.get(), first);
    // The builder does not build a second panel at all.
    EXPECT_EQ(game::create_settings_object(w.world()), first);
    w->scenes().load(1);
    w.frame();
    EXPECT_EQ(game::SettingScript::instance.get(), first) << "survives scene changes";
}

TEST_F(Settings, MusicLoopsAndChangeMusicWraps) {
    start_up();
    game::MusicManager& m = *game::MusicManager::instance;
    ASSERT_EQ(m.songs.size(), 3u);
    EXPECT_TRUE(music().is_playing());
    EXPECT_TRUE(music().loop());
    EXPECT_EQ(music().clip(), m.songs[0]);
    m.changeMusic();
    EXPECT_EQ(m.currentSong, 1);
    // Jumps to the last of the three songs, so the next change must wrap from index 2 to 0 and not
    // run past the list.
    m.currentSong = 2;
    m.changeMusic();
    EXPECT_EQ(m.currentSong, 0);
    EXPECT_EQ(music().clip(), m.songs[0]);
    // Changing the song must leave the music playing, not just swap the clip.
    EXPECT_TRUE(music().is_playing());
    m.pauseMusic();
    EXPECT_FALSE(music().is_playing());
    m.resumeMusic();
    EXPECT_TRUE(music().enabled());
}

}  // namespace
