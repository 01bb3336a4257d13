/*
 * Plays the school scene's opening in game time: a fly-over, a held view of the welcome sign with
 * children and the bus arriving, then the hand-over to the follow camera. The fixture's load
 * builds the scene and finds the objects the tests watch, so it has to come before run_to and the
 * helpers that read them. Tests then step to chosen moments on either side of the hand-over. The
 * second fixture adds a tap, which cuts the opening short once it has been seen to its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/accessible.h"
#include "engine/ui/screen_tree.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "game/school/main_game_maganer.h"
#include "game/school/school_scene_layout.h"
#include "game/school/school_scene_opening.h"
#include "game/start/scene_list.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;
using game::school_scene::kOpeningFlyOverSeconds;
using game::school_scene::kOpeningSeconds;

struct Opening : ::testing::Test {
    test::TestWorld w;
    game::MainGameMaganer* m = nullptr;
    GameObject* arrivals = nullptr;
    GameObject* bus = nullptr;

    // With from_next 0 the opening plays, with 1 it is skipped. The preferences are stored before
    // the scene is built because the hand-over for 1 already happens at creation. It returns void
    // because googletest's ASSERT macros need that.
    void load(int from_next) {
        auto& prefs = w->service<engine::PreferencesStore>();
        prefs.set_int("selected_level", 1);
        prefs.set_int("FromNext", from_next);
        prefs.set_int("SelectedPlayer", 0);
        w->service<game::Transcript>();
        w.load_scene("School", game::build_school_scene);
        w.frame();
        m = game::MainGameMaganer::find(w.world());
        ASSERT_NE(m, nullptr);
        arrivals = w->find("Arrivals");
        ASSERT_NE(arrivals, nullptr);
        ASSERT_GE(arrivals->child_count(), 3);
        GameObject* stop = w->find("BusStop");
        ASSERT_NE(stop, nullptr);
        bus = stop->find_child("Bus");
        ASSERT_NE(bus, nullptr);
    }
    // Runs to `seconds` of game time since the scene was built.
    void run_to(double seconds) {
        // A moment already passed runs nothing, so a test has to ask for its times in rising
        // order.
        const double left = seconds - w->time().time;
        if (left > 0.0) w.seconds(left);
    }
    // Camera 0 is the follow camera and camera 1 the held view, so camera 0 being active marks the
    // end of the opening.
    bool handed_over() const { return m->_CAMERA[0]->active_self(); }
    std::vector<GameObject*> children_shown() const {
        std::vector<GameObject*> out;
        for (int i = 0; i < arrivals->child_count(); ++i)
            if (arrivals->child(i)->active_self()) out.push_back(arrivals->child(i));
        return out;
    }
    glm::vec2 screen() { return w->service<engine::Screen>().size; }

    // The welcome sign's board as the camera sees it: its seen box's corners projected.
    engine::Rect sign_on_screen(const engine::Camera& camera) {
        GameObject* sign = m->CUTSCENE_OBJ.get();
        const engine::Accessible::Box box = sign->get_component<engine::Accessible>()->seen_box();
        // The limits start inside out, so the first corner replaces both. Corners at x 200 and 600
        // then give a left edge of 200 and a width of 400.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f}) {
                // The box is in the sign's own space. Half its size either way from the centre
                // gives the four corners, and z 0 keeps them on its middle plane.
                const glm::vec3 corner = sign->transform().transform_point(box.center + box.size * glm::vec3(x, y, 0.0f));
                const glm::vec3 p = camera.world_to_screen(corner, screen());
                // A point behind the camera still projects to some x and y, which would make the
                // rectangle meaningless.
                EXPECT_GT(p.z, 0.0f) << "a corner of the sign is behind the camera";
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
        return {lo, hi - lo};
    }
    // The objective bar's band, once the HUD is up.
    engine::Rect objective_bar() {
        for (const engine::ScreenNode& n : w->service<engine::ScreenTree>().nodes())
            if (n.object.get() == m->Object_3dOFF[0].get()) return n.rect;
        ADD_FAILURE() << "the objective bar is not on screen";
        return {};
    }
};

TEST_F(Opening, TheHeldViewShowsTheWholeSignBigAndTheHandOverNeverCutsItWithTheBar) {
    load(0);
    run_to(kOpeningFlyOverSeconds + 0.5);
    ASSERT_FALSE(handed_over());
    engine::Camera* held = engine::Camera::main(w.world());
    ASSERT_EQ(held, m->_CAMERA[1]->get_component<engine::Camera>());
    // Measured while the held camera is still the main one. The bar is on screen only after the
    // hand-over, so its band is read later and compared with this earlier rectangle.
    const engine::Rect in_hold = sign_on_screen(*held);

    ASSERT_TRUE(w.until([&] { return handed_over(); }));
    const engine::Rect bar = objective_bar();
    ASSERT_GT(bar.max().y, 0.0f);
    EXPECT_GE(in_hold.min.x, 0.0f);
    EXPECT_LE(in_hold.max().x, screen().x);
    // Screen y grows downwards from the top, so below the bar means a larger y than the bar's
    // lower edge.
    EXPECT_GE(in_hold.min.y, bar.max().y) << "the sign sits below the objective bar's band";
    EXPECT_LE(in_hold.max().y, screen().y);
    EXPECT_GE(in_hold.width(), 0.3f * screen().x) << "big enough to read from across the room";

    engine::Camera* follow = engine::Camera::main(w.world());
    ASSERT_EQ(follow, m->_CAMERA[0]->get_component<engine::Camera>());
    const engine::Rect first_view = sign_on_screen(*follow);
    // The sign may be wholly off the top or wholly between the bar and the bottom edge. With a bar
    // ending at 100, a sign from 60 to 200 meets neither condition and fails.
    const bool above_the_view = first_view.max().y <= 0.0f;
    const bool below_the_bar = first_view.min.y >= bar.max().y && first_view.max().y <= screen().y;
    EXPECT_TRUE(above_the_view || below_the_bar)
        << "the follow camera's first view shows the sign from y " << first_view.min.y << " to " << first_view.max().y
        << ", the bar ends at " << bar.max().y;
}

TEST_F(Opening, ChildrenWalkInDuringTheHoldAndAreGoneWhenTheChildIsHandedTheDay) {
    load(0);
    // Without colliders on it or below it, an arriving child takes no part in contacts and cannot
    // stand in the player's way.
    for (int i = 0; i < arrivals->child_count(); ++i) {
        GameObject* child = arrivals->child(i);
        EXPECT_TRUE(child->get_components_in_children<engine::BoxCollider>(true).empty()) << child->name();
        EXPECT_TRUE(child->get_components_in_children<engine::CapsuleCollider>(true).empty()) << child->name();
    }

    run_to(kOpeningFlyOverSeconds + 7.0);
    ASSERT_FALSE(handed_over());
    const std::vector<GameObject*> shown = children_shown();
    EXPECT_GE(shown.size(), 3u);
    std::vector<glm::vec3> before;
    for (GameObject* c : shown) before.push_back(c->transform().position());
    // Each node's parents are climbed to the root, so a part deep inside a child is found as well
    // as the child itself.
    for (const engine::ScreenNode& n : w->service<engine::ScreenTree>().nodes())
        for (GameObject* c : shown)
            for (GameObject* o = n.object.get(); o; o = o->parent())
                EXPECT_NE(o, c) << "an arriving child is on the screen tree the autopilot reads";

    // One second after the positions were stored, so moving more than 1 m means walking faster
    // than 1 m/s on average. The list of shown children is kept, which pairs each one with its own
    // earlier position.
    run_to(kOpeningFlyOverSeconds + 8.0);
    const engine::Camera* held = engine::Camera::main(w.world());
    int in_view = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const glm::vec3 now = shown[i]->transform().position();
        EXPECT_GT(glm::distance(now, before[i]), 1.0f) << shown[i]->name() << " walks";
        const glm::vec3 p = held->world_to_screen(now + glm::vec3(0.0f, 1.0f, 0.0f), screen());
        // The whole condition is worked out before the addition, so each child adds 0 or 1.
        in_view += p.z > 0.0f && p.x > 0.0f && p.x < screen().x && p.y > 0.0f && p.y < screen().y;
    }
    EXPECT_GE(in_view, 3) << "seen walking in the held view";

    run_to(kOpeningSeconds - 0.1);
    ASSERT_FALSE(handed_over());
    EXPECT_GE(children_shown().size(), 3u) << "still walking in as the song ends";
    // The wait stops on the first frame that has the follow camera active, so the children must be
    // hidden within that same frame.
    ASSERT_TRUE(w.until([&] { return handed_over(); }));
    EXPECT_TRUE(children_shown().empty()) << "gone on the frame the child is handed the day";
    w.seconds(3.0);
    EXPECT_TRUE(children_shown().empty());
}

TEST_F(Opening, TheBusPullsInDuringTheOpeningAndHaltsAtItsStop) {
    const glm::vec3 stop = game::school_layout::bus + glm::vec3(0.0f, 1.8f, 0.0f);
    load(0);
    EXPECT_LT(bus->transform().position().x, stop.x - 30.0f) << "away down the road as the opening starts";
    GameObject* stop_object = w->find("BusStop");
    GameObject* wheel = stop_object->find_child("Wheel");
    ASSERT_NE(wheel, nullptr);
    std::vector<float> xs;
    std::vector<glm::quat> turns;
    // Samples half a second apart through the first four seconds of the held view.
    for (double t = kOpeningFlyOverSeconds; t < kOpeningFlyOverSeconds + 4.0; t += 0.5) {
        run_to(t);
        xs.push_back(bus->transform().position().x);
        turns.push_back(wheel->transform().rotation());
    }
    EXPECT_LT(xs.front(), xs.back()) << "it drives in during the held view";
    // Equal neighbours count as sorted, so a bus already halted passes here. The check before this
    // one is what proves that it moved.
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << "never backs up";
    // The dot product of two rotations is the cosine of half the angle between them, and its sign
    // carries no meaning. Below 0.999 is a turn of more than about 5 degrees.
    EXPECT_LT(std::abs(glm::dot(turns.front(), turns[1])), 0.999f) << "its wheels turn as it drives";

    ASSERT_TRUE(w.until([&] { return handed_over(); }));
    // Compared exactly, so the bus has to be put on its stop and not merely brought close to it.
    EXPECT_EQ(bus->transform().position(), stop);
    // The wheels looked at here are children of the stop, beside the bus and not under it, so
    // moving the bus alone would leave them behind. Each must end 3.6 m before or behind the bus's
    // middle.
    for (int i = 0; i < stop_object->child_count(); ++i) {
        GameObject* part = stop_object->child(i);
        if (part->name() != "Wheel") continue;
        EXPECT_NEAR(std::abs(part->transform().position().x - stop.x), 3.6f, 1e-4f) << "the wheels came with it";
    }
    const glm::quat halted = wheel->transform().rotation();
    w.seconds(1.0);
    // Above 0.99999 allows about half a degree of turning in the whole second.
    EXPECT_GT(std::abs(glm::dot(halted, wheel->transform().rotation())), 0.99999f) << "and stand still at the stop";
}

TEST_F(Opening, SkippedOpeningShowsNoArrivalsAndTheBusNeverLeavesItsStop) {
    const glm::vec3 stop = game::school_layout::bus + glm::vec3(0.0f, 1.8f, 0.0f);
    load(1);
    // The last time lies past the point where a played opening would have ended, so nothing may
    // start late either.
    for (double t : {0.1, 3.0, 10.0, kOpeningSeconds + 1.0}) {
        run_to(t);
        EXPECT_TRUE(children_shown().empty()) << "at " << t << " s";
        EXPECT_EQ(bus->transform().position(), stop) << "at " << t << " s";
    }
}

}  // namespace

namespace {

struct OpeningSkip : Opening {
    // Taps the middle of the screen and runs two frames, so a caller can check the effect straight
    // away.
    void tap() {
        auto& input = w->service<engine::Input>();
        input.tap(w->service<engine::Screen>().size * 0.5f);
        w.frames(2);
    }
    bool arrivals_gone() const {
        for (int i = 0; i < arrivals->child_count(); ++i)
            if (arrivals->child(i)->active_self()) return false;
        return true;
    }
};

TEST_F(OpeningSkip, TheFirstOpeningPlaysThroughWhateverIsTappedAndIsThenSeen) {
    load(0);
    run_to(3.0);
    tap();
    EXPECT_FALSE(handed_over());
    run_to(kOpeningSeconds - 0.1);
    EXPECT_FALSE(handed_over());
    // The opening counts as seen only at the hand-over. The checks 0.1 s before and after its end
    // show that a first opening left halfway is not marked.
    EXPECT_NE(w->service<engine::PreferencesStore>().get_int(game::keys::OpeningSeen), 1);
    run_to(kOpeningSeconds + 0.1);
    EXPECT_TRUE(handed_over());
    EXPECT_EQ(w->service<engine::PreferencesStore>().get_int(game::keys::OpeningSeen), 1);
}

TEST_F(OpeningSkip, OnceSeenATapHandsTheDayOverAtOnceAsComingFromNextDoes) {
    w->service<engine::PreferencesStore>().set_int(game::keys::OpeningSeen, 1);
    load(0);
    run_to(8.0);  // into the held view, children walking in
    EXPECT_FALSE(handed_over());
    tap();
    EXPECT_TRUE(handed_over());
    EXPECT_FALSE(m->CUTSCENE_OBJ->active_self());
    const auto errands = w->service<game::Transcript>().all("errand");
    ASSERT_EQ(errands.size(), 1u) << "the first errand starts";
    // After a tap the children get two more frames to disappear, while an opening that runs out
    // hides them on the hand-over frame itself.
    w.frames(2);
    EXPECT_TRUE(arrivals_gone());
    // Runs past the opening's normal end. A second hand-over there would announce another errand
    // and make the count 2.
    run_to(kOpeningSeconds + 1.0);
    EXPECT_EQ(w->service<game::Transcript>().all("errand").size(), 1u) << "the opening's end does not hand over again";
}

}  // namespace
