// Things to tap in the stays of the real school: the clocks of the outdoor stay and the auditorium
// ring and wiggle, the dancers on the stage wave back, and neither touches the stay's own clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "game/props/on_mouse_up_script.h"
#include "game/props/tap_answer.h"
#include "game/school/main_game_maganer.h"
#include "game/school/pos_collider.h"
#include "game/start/scene_list.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// The transcript reference is initialised from the world, so the world has to stay declared before
// it.
struct Stays : ::testing::Test {
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();

    // The preferences are written before the scene loads. FromNext at 1 skips the opening.
    void SetUp() override {
        auto& prefs = w->service<engine::PreferencesStore>();
        prefs.set_int("selected_level", 10);
        prefs.set_int("FromNext", 1);
        w.load_scene("School", game::build_school_scene);
    }
    // Returns an empty string while no sound has been recorded, so a comparison with a cue fails
    // cleanly instead of reading the back of an empty list.
    std::string last_cue() const {
        const auto sounds = transcript.all("sound");
        return sounds.empty() ? "" : sounds.back()->text("cue");
    }
    GameObject* destination(int task) {
        return game::MainGameMaganer::find(w.world())->POS_towdMove.at(static_cast<std::size_t>(task)).get();
    }
    // Calls the handler directly, without a pointer or a ray, so the object must carry the script
    // itself.
    static void tap(GameObject* o) { o->get_component<game::OnMouseUpScript>()->method.invoke(); }
};

TEST_F(Stays, EachStayClockRingsAndWigglesWhileItsClipRunsOn) {
    for (int task : {6, 7}) {
        SCOPED_TRACE(task);
        GameObject* clock = destination(task)->get_component<game::POS_collider>()->CLOCK.get();
        ASSERT_NE(clock, nullptr);
        // The scene keeps the clock hidden until arrival, so the test shows it and starts its clip
        // by hand.
        clock->set_active(true);
        clock->get_component<engine::Animation>()->play("Clock_20Animation");
        auto* answer = clock->get_component_in_children<game::TapAnswer>(true);
        ASSERT_NE(answer, nullptr);
        GameObject* face = &answer->game_object();
        w.seconds(1.0);
        const glm::quat rest = face->transform().local_rotation();
        tap(face);
        EXPECT_EQ(last_cue(), "SOUND_fun");
        float widest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            w.frame();
            // Multiplying by the inverse of the rest rotation leaves only the turn away from rest,
            // whose angle is zero when the face is still. The maximum is kept because a wiggle
            // passes through rest again and again.
            widest = std::max(widest, glm::angle(face->transform().local_rotation() * glm::inverse(rest)));
        }
        EXPECT_GT(glm::degrees(widest), 4.0f);
        w.seconds(0.5);
        EXPECT_EQ(face->transform().local_rotation(), rest) << "back at rest";
        // About two seconds of the 20 second clip have gone by, so it must still be running if the
        // tap left it alone.
        EXPECT_TRUE(clock->get_component<engine::Animation>()->is_playing("Clock_20Animation"));
        clock->set_active(false);
    }
}

TEST_F(Stays, ADancerTappedWavesBackThenDancesOn) {
    GameObject* auditorium = destination(6);
    auditorium->set_active(true);
    GameObject* show = auditorium->find_child("Show");
    ASSERT_NE(show, nullptr);
    show->set_active(true);
    w.frame();
    GameObject* dancer = show->find_child("Dancer");
    auto* moves = dancer->get_component<engine::Animation>();
    ASSERT_TRUE(moves->is_playing("Dance"));
    tap(dancer);
    EXPECT_EQ(last_cue(), "buttonplay_fun");
    w.frame();
    EXPECT_TRUE(moves->is_playing("Wave"));
    // Sounds are counted here because a repeated cue would look the same to last_cue().
    const std::size_t sounds = transcript.count("sound");
    tap(dancer);
    EXPECT_EQ(transcript.count("sound"), sounds) << "a tap mid-wave waits for the wave";
    // Long enough for the wave to end and the dance to take over again.
    w.seconds(1.6);
    EXPECT_TRUE(moves->is_playing("Dance"));
}

}  // namespace
