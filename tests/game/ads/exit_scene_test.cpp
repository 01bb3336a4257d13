/*
 * Builds the exit scene under its registered name and follows it for just over two seconds, from
 * the first frame to the request to quit. Each case writes a different choice of child to the
 * preferences and expects the matching shirt colour on the waving model. The label, the spoken
 * line and the animation are checked on the way.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"
#include "game/core/child_model.h"
#include "game/core/transcript.h"
#include "game/start/scene_list.h"
#include "tests/support/test_world.h"

namespace {

// The exit scene as the quit popup opens it: goodbye words, the chosen child (the first when none
// was chosen or the choice is out of range) waving, and the app ending two seconds later.
TEST(ExitScene, SaysGoodbyeWithTheChosenChildWavingThenEndsTheAppAfterTwoSeconds) {
    // The expected shirt colours come from the game's own table, so a change of colours there
    // doesn't break this test.
    const auto looks = game::character_looks();
    struct Case {
        std::optional<int> chosen;
        std::size_t shown;
    };
    // The cases are no choice, a valid one, one above the range and one below it. All but the
    // valid one fall back to child 0. Each case has its own world, so neither the stored choice
    // nor the quit request carries over.
    for (const Case& c : {Case{std::nullopt, 0}, Case{3, 3}, Case{99, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.chosen ? std::to_string(*c.chosen) : "none chosen");
        test::TestWorld w;
        const game::Transcript& transcript = w->service<game::Transcript>();
        // Stored before the scene is loaded, so that the choice is in place when the scene is
        // built.
        if (c.chosen) w->service<engine::PreferencesStore>().set_int("SelectedPlayer", *c.chosen);
        w->scenes().add_named("ExitScene", game::build_exit_scene);
        w->scenes().load("ExitScene");
        w.frame();

        engine::GameObject* words = w->find("Goodbye");
        ASSERT_NE(words, nullptr);
        EXPECT_TRUE(words->active_in_hierarchy());
        EXPECT_EQ(words->get_component<engine::Text>()->text, "Goodbye!");
        const auto said = transcript.all("speak");
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0]->text("text"), "Goodbye! See you soon!") << "the voice reads the words on screen";

        engine::GameObject* waver = w->find("Waver");
        ASSERT_NE(waver, nullptr);
        engine::GameObject* body = waver->find_child("Model/Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->get_component<engine::MeshRenderer>()->colour, looks[c.shown].shirt);
        auto* animation = waver->get_component<engine::Animation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(animation->is_playing("Wave"));
        engine::GameObject* arm = waver->find_child("Model/WavingArm");
        ASSERT_NE(arm, nullptr);
        const float before = arm->transform().local_euler_angles().z;
        w.seconds(0.3);
        EXPECT_GT(std::abs(arm->transform().local_euler_angles().z - before), 10.0f) << "the arm swings";

        // With the 0.3 s above this makes 1.9 s, just short of the two seconds. The next 0.2 s
        // lead to 2.1 s, just past them.
        w.seconds(1.6);
        EXPECT_FALSE(w->quit_requested());
        w.seconds(0.2);
        EXPECT_TRUE(w->quit_requested());
    }
}

}  // namespace
