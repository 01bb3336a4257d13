/*
 * Checks two objects that serve a whole run: one writes the default progression on the first start
 * and allows a single copy of itself, the other plays sound cues through an audio source on its
 * own object. The defaults depend on a marker key in the preferences: if the key exists, nothing
 * is written or flushed. The sound tests share a fixture that fills in the clips before the first
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/global_game_object.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"
#include "game/core/transcript.h"
#include "tests/support/test_world.h"

namespace {

TEST(GlobalGameObject, FirstRunWritesTheDefaultsOnceAndFlushes) {
    test::TestWorld w;
    auto& prefs = w->service<engine::PreferencesStore>();
    auto& transcript = w->service<game::Transcript>();
    w->create("Global")->add_component<game::GlobalGameObject>();
    w.frame();
    EXPECT_EQ(prefs.get_int("settingsDone12"), 24179);
    EXPECT_EQ(prefs.get_int("LEVEL1"), 0);
    // Level 1 gets 0 and levels 2 to 10 get 1; no key is made for level 11.
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(prefs.get_int("LEVEL" + std::to_string(i)), 1) << i;
    EXPECT_FALSE(prefs.has_key("LEVEL11"));
    EXPECT_EQ(transcript.count("flush"), 1u);
    EXPECT_FLOAT_EQ(prefs.get_float("SoundVol"), 0.0f) << "volumes are written by the menu, not here";

    // A store that already holds the marker, whatever its value, is left alone.
    prefs.set_int("settingsDone12", 5);
    prefs.set_int("LEVEL2", 7);
    // Called directly, because the component's own run of it has already happened. The 7 must
    // survive and the flush count stay at 1.
    game::GlobalGameObject::first_run_initialisation(w.world());
    EXPECT_EQ(prefs.get_int("LEVEL2"), 7);
    EXPECT_EQ(transcript.count("flush"), 1u);
}

TEST(GlobalGameObject, SecondCopyRemovesItselfAndKeepsTheFirst) {
    test::TestWorld w;
    auto* first = w->create("Global")->add_component<game::GlobalGameObject>();
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> second = w->create("Global2");
    second->add_component<game::GlobalGameObject>();
    // Checked without running a frame: the copy is gone as soon as its component is added.
    EXPECT_FALSE(second);
    EXPECT_EQ(game::GlobalGameObject::instance.get(), first);
    w->scenes().load(w->scenes().add("other", [](engine::World&) {}));
    w.frame();
    EXPECT_EQ(game::GlobalGameObject::instance.get(), first) << "survives scene changes";
}

struct SoundFixture : ::testing::Test {
    test::TestWorld w;
    game::SoundManager* sounds = nullptr;
    void SetUp() override {
        auto* o = w->create("SoundManager");
        // Added before the manager, so the source is already there when the manager is attached.
        o->add_component<engine::AudioSource>();
        sounds = o->add_component<game::SoundManager>();
        auto& lib = engine::ClipLibrary::shared();
        sounds->SOUND = lib.get("right");
        sounds->incorrect = lib.get("wrong");
        sounds->winningSOUND = {lib.get("victory1"), lib.get("victory2"), lib.get("victory3")};
        w.frame();
    }
};

TEST_F(SoundFixture, ANewCueCutsOffTheOneSounding) {
    sounds->SOUND_fun();
    w.frame();
    sounds->incorrect_fun();
    auto* source = sounds->game_object().get_component<engine::AudioSource>();
    EXPECT_EQ(source->clip(), sounds->incorrect);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(game::SoundManager::find(w.world()), sounds);
}

TEST_F(SoundFixture, WinningSoundDrawsAnyOfItsClips) {
    std::set<const engine::AudioClip*> heard;
    auto* source = sounds->game_object().get_component<engine::AudioSource>();
    // With three clips drawn evenly, the chance that 60 draws miss one is about 3 × (2/3)^60, less
    // than one in a billion.
    for (int i = 0; i < 60; ++i) {
        sounds->winningSOUND_fun();
        heard.insert(source->clip().get());
    }
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
