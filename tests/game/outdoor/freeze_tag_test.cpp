// Freeze tag on the green area as the school builds it: the playmates' runningCHAR, the green
// area's POS_collider and the overlay's MainGameMaganer::FREZZBTN, with a stand-in school.
#include <array>
#include <cmath>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/day_ids.h"
#include "game/core/transcript.h"
#include "game/outdoor/green_area.h"
#include "game/outdoor/running_char.h"
#include "game/props/collider_script.h"
#include "game/school/pos_collider.h"
#include "game/school/school_scene_layout.h"
#include "tests/game/activity/school_stand_in.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;
using game::runningCHAR;

// The green area's destination with the school's freeze-tag content, the HUD canvas whose child 2
// is the overlay, and the child (tagged "Player", its last child the guidance arrow) waiting east
// of the green.
struct Green {
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    game::MainGameMaganer* m = nullptr;
    GameObject* child = nullptr;
    GameObject* arrow = nullptr;
    engine::Button* overlay = nullptr;
    GameObject* green = nullptr;
    game::POS_collider* trigger = nullptr;
    const glm::vec3 centre = game::school_layout::green_area;

    Green() {
        // The slab is 1 thick and centred at -0.5, which puts its upper face at height 0, where
        // the characters stand.
        w->create("Ground")->add_component<engine::NavMeshSource>(engine::NavArea::Walkable, glm::vec3(140, 1, 140),
                                                                   glm::vec3(0, -0.5f, 0));
        m = test::stand_in_school(w.world());
        engine::Canvas* canvas = engine::create_canvas(w.world(), "Canvas");
        GameObject* hud = &canvas->game_object();
        engine::create_ui_object(w.world(), "ObjectiveBar", hud);
        engine::create_ui_object(w.world(), "SoundButtons", hud);
        // Third of the canvas's children after the bar and the sound buttons, hence child 2;
        // adding another before it would shift the overlay.
        GameObject* freeze = &engine::create_ui_object(w.world(), "FreezeOverlay", hud)->game_object();
        overlay = freeze->add_component<engine::Button>();
        overlay->interactable = false;
        freeze->set_active(false);
        m->_MainCanves = hud;

        child = w->create("Child");
        child->set_tag("Player");
        // 30 units off is well outside the trigger, which reaches 5 from the centre, and beyond
        // the 10 units at which playmates flee.
        child->transform().set_position(centre + glm::vec3(30, 0, 0));
        auto* body = child->add_component<engine::CapsuleCollider>();
        body->radius = 0.35f;
        body->height = 1.6f;
        // Half the height, so the capsule stands on the child's position instead of being sunk
        // into the ground.
        body->center = {0, 0.8f, 0};
        arrow = w->create("GuidanceArrow", child);

        green = w->create("POS GreenArea");
        // Kept inactive while it is put together; start_errand() switches it on later, and that is
        // what sets the errand going.
        green->set_active(false);
        green->set_tag("GameObject_3");
        green->transform().set_position(centre);
        auto* box = green->add_component<engine::BoxCollider>();
        box->is_trigger = true;
        box->size = {10, 3, 10};
        box->center = {0, 1.5f, 0};
        // Off until the errand starts, so that nothing can set the trigger off earlier.
        box->set_enabled(false);
        trigger = green->add_component<game::POS_collider>();
        // Added before the freeze-tag content so that it is child 0, where the tests look for the
        // marker.
        w->create("Marker", green);
        game::build_freeze_tag(w.world(), green);
        // Built once the ground exists, since the playmates' agents need a mesh to walk on.
        EXPECT_TRUE(w->service<engine::NavMesh>().build());
        w.frame();
        // From here the manager knows the child and has freeze tag as its current errand, with the
        // green as that errand's destination.
        m->Player = child;
        m->POS_towdMove[game::task::FreezeTag] = green;
        m->checkPointTriggerIndex = game::task::FreezeTag;
    }

    GameObject* playmate(int k) const { return trigger->CHAR[static_cast<std::size_t>(k)].get(); }
    runningCHAR* running(int k) const { return playmate(k)->get_component<runningCHAR>(); }
    glm::vec3 at(int k) const { return playmate(k)->transform().position(); }

    // As the advance step starts the errand, then the child walks into the trigger.
    void start_errand() {
        // The object and its trigger box are switched on separately, because both were turned off
        // during set-up. The child is still 30 units away, so the playmates take their marks but
        // nobody runs yet.
        green->set_active(true);
        green->get_component<engine::BoxCollider>()->set_enabled(true);
        w.frame();
    }
    void walk_in() {
        // Put straight onto the centre, inside the trigger box; the two frames give the trigger
        // time to notice.
        child->transform().set_position(centre);
        w.frames(2);
    }
    void play() {
        start_errand();
        walk_in();
    }
    // The child `d` units east of playmate k, the others parked far off the green.
    void stand_by(int k, float d) {
        // 40 units away the others are out of reach for fleeing and for the overlay, and the
        // 5-unit spacing keeps them from standing inside each other.
        for (int i = 0; i < 3; ++i)
            if (i != k) playmate(i)->transform().set_position(centre + glm::vec3(-5.0f * i, 0, 40));
        // Offset along one axis only, so the distance to playmate k is exactly d.
        child->transform().set_position(at(k) + glm::vec3(d, 0, 0));
        w.frame();
    }
    // Counts freeze presses by outcome: true for one that froze somebody, false for one with no
    // target.
    std::size_t freezes(bool ok) const {
        std::size_t n = 0;
        for (const auto* e : transcript.all("move"))
            if (e->text("action") == "freeze" && std::get<bool>(*e->field("ok")) == ok) ++n;
        return n;
    }
};

// Checks the state between the errand's start and the child's arrival: the playmates are on their
// marks and idle, and the overlay is visible but not usable.
TEST(FreezeTag, TheErrandStartingStandsThePlaymatesOnTheirMarksAndShowsTheOverlay) {
    Green g;
    GameObject* wanderer = g.playmate(2);
    EXPECT_EQ(wanderer->tag(), "MYplayer2");
    ASSERT_TRUE(wanderer->get_component<engine::CapsuleCollider>()->enabled());
    ASSERT_TRUE(wanderer->get_component<game::ColliderScript>()->enabled());
    // Taken before the errand moves anyone, because these are the positions that CHARPOS has to
    // remember for putting them back.
    const glm::vec3 before[3] = {g.at(0), g.at(1), g.at(2)};

    g.start_errand();
    EXPECT_TRUE(g.overlay->game_object().active_self());
    EXPECT_FALSE(g.overlay->interactable);
    EXPECT_FALSE(wanderer->get_component<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(wanderer->get_component<game::ColliderScript>()->enabled());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g.trigger->CHARPOS[static_cast<std::size_t>(k)], before[k]);
        // CHAR_POS holds the marks for the game, not to be confused with CHARPOS, which holds
        // where each playmate stood before.
        const glm::vec3 mark = g.trigger->CHAR_POS[static_cast<std::size_t>(k)]->transform().position();
        EXPECT_EQ(g.at(k), mark);
        EXPECT_TRUE(g.playmate(k)->get_component<engine::Animation>()->is_playing(runningCHAR::kIdle));
        EXPECT_FALSE(g.running(k)->enabled()) << "nobody runs before the child is there";
        EXPECT_FALSE(g.trigger->ARROW[static_cast<std::size_t>(k)]->active_self());
        if (k > 0) {
            // Height is dropped from both points so that only the heading counts. A dot product
            // above 0.99 allows about 8 degrees of error.
            const glm::vec3 to_centre = glm::normalize(glm::vec3(g.centre.x, 0, g.centre.z) - glm::vec3(g.at(k).x, 0, g.at(k).z));
            EXPECT_GT(glm::dot(g.playmate(k)->transform().forward(), to_centre), 0.99f) << "faces the trigger";
        }
    }
    // Playmate 0 is left out of the facing check above because it stands unrotated.
    EXPECT_EQ(g.playmate(0)->transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST(FreezeTag, OnlyTheChildWalkingInStartsTheGame) {
    Green g;
    g.start_errand();
    GameObject* ball = g.w->create("Ball");
    // Put at the very centre of the trigger with a collider but without the "Player" tag, so only
    // the tag can keep the game from starting.
    ball->set_tag("Untagged");
    ball->add_component<engine::CapsuleCollider>()->radius = 0.3f;
    ball->transform().set_position(g.centre);
    g.w.frames(2);
    EXPECT_TRUE(g.green->child(0)->active_self());
    EXPECT_FALSE(g.running(0)->enabled());

    g.walk_in();
    // Exactly one arrival, although two frames were spent inside; the trigger box is off
    // afterwards.
    EXPECT_EQ(g.transcript.count("arrive"), 1u);
    EXPECT_FALSE(g.arrow->active_self()) << "the guidance arrow goes";
    EXPECT_FALSE(g.green->get_component<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(g.green->child(0)->active_self()) << "the marker goes";
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(g.running(k)->enabled());
        EXPECT_TRUE(g.trigger->ARROW[static_cast<std::size_t>(k)]->active_self());
    }
}

// The limit itself does not count: at 10.0 the playmate stays idle, at 9.99 it runs. Each case
// starts a new game so that no earlier flight carries over.
TEST(FreezeTag, APlaymateFleesOnlyWhileTheChildIsCloserThanTenUnits) {
    struct Case {
        float distance;
        bool flees;
    };
    for (const Case c : {Case{10.0f, false}, Case{9.99f, true}, Case{14.0f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.distance);
        Green g;
        g.play();
        g.stand_by(1, c.distance);
        runningCHAR* r = g.running(1);
        EXPECT_FLOAT_EQ(r->dist, c.distance);
        EXPECT_EQ(r->AA, c.flees);
        EXPECT_EQ(r->POS.get() != nullptr, c.flees);
        EXPECT_EQ(g.playmate(1)->get_component<engine::Animation>()->is_playing(runningCHAR::kRunning), c.flees);
        const glm::vec3 was = g.at(1);
        // A second is enough for a fleeing playmate to cover more than one unit, while an idle one
        // has to stay within that distance.
        g.w.seconds(1.0);
        EXPECT_EQ(glm::distance(g.at(1), was) > 1.0f, c.flees);
    }
}

// The overlay and the target as the playmate that steps last leaves them, with the others far off.
TEST(FreezeTag, WithinFourUnitsTheOverlayIsUsableAndThePlaymateIsTheTarget) {
    // Here the limit is included: 4.0 is still in reach and 4.01 is not. Compare the fleeing
    // distance, which leaves its limit out.
    struct Case {
        const char* name;
        float distance;
        bool usable;
    };
    for (const Case c : {Case{"jasper8", 4.0f, true}, Case{"jasper8", 4.01f, false}, Case{"jasper8", 25.0f, false},
                         Case{"jasper6", 3.0f, true}, Case{"pearl3", 0.0f, true}, Case{"someone", 2.0f, true}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.distance));
        Green g;
        g.play();
        // The name is replaced to show that the flags follow characterName and not the playmate's
        // index.
        g.running(2)->characterName = c.name;
        g.m->AAA = g.arrow;  // left over from before: cleared when nobody is near
        // Set to usable beforehand, so that in the far cases the playmate's step has to switch it
        // off; finding it off by default would prove nothing.
        g.overlay->interactable = true;
        g.stand_by(2, c.distance);
        if (!c.usable) g.w.frame();
        EXPECT_EQ(g.overlay->interactable, c.usable);
        EXPECT_EQ(g.m->AAA.get(), c.usable ? g.playmate(2) : nullptr);
        // A name such as "someone" matches none of the three flags, so they all stay false
        // although that playmate is still the target.
        const std::string name = c.usable ? c.name : "";
        EXPECT_EQ(g.m->jasper6, name == "jasper6");
        EXPECT_EQ(g.m->pearl3, name == "pearl3");
        EXPECT_EQ(g.m->jasper8, name == "jasper8");
    }
}

// The playmates step in turn, 0, 1, 2, and share the overlay and the flags: whichever order puts
// them, the nearest within 4 units is the target, and with none that near the overlay goes off, even
// from a frame where one was near (playmate 0 at 3 units first in every case).
TEST(FreezeTag, TheNearestPlaymateWithinReachIsTheTargetWhateverOrderTheyStepIn) {
    // Playmates outside the 4 units are in the cases too, because one that steps later must not
    // wipe out the target set by a nearer one: with 20, 3, 6 the answer is 1 although playmate 2
    // steps after it. With 3, 3.5, 20 two are in reach and the nearer wins.
    struct Case {
        float distance[3];
        int target;  // -1: not usable
    };
    for (const Case c : {Case{{3, 20, 20}, 0}, Case{{3, 20, 6}, 0}, Case{{3, 6, 20}, 0}, Case{{20, 20, 3}, 2},
                         Case{{3, 3.5f, 20}, 0}, Case{{3.5f, 20, 2}, 2}, Case{{20, 3, 6}, 1}, Case{{6, 7, 8}, -1},
                         Case{{20, 20, 6}, -1}, Case{{20, 20, 20}, -1}}) {
        SCOPED_TRACE(testing::Message() << c.distance[0] << " " << c.distance[1] << " " << c.distance[2]);
        Green g;
        g.play();
        const glm::vec3 here = g.centre + glm::vec3(0, 0, -12);
        g.child->transform().set_position(here);
        // Spreads the three around the child at 0, 120 and 240 degrees, so each stands at its
        // given distance without getting in another's way.
        const auto stand = [&](const std::array<float, 3>& distance) {
            for (int k = 0; k < 3; ++k) {
                const float angle = glm::radians(120.0f * static_cast<float>(k));
                g.playmate(k)->transform().set_position(here + distance[static_cast<std::size_t>(k)] *
                                                                   glm::vec3(std::cos(angle), 0, std::sin(angle)));
            }
        };
        // Each case begins from a frame in which playmate 0 was the target, so a target or flag
        // that is not cleared shows up in the cases expecting another playmate or none.
        stand({3, 20, 20});
        g.w.frame();
        ASSERT_EQ(g.m->AAA.get(), g.playmate(0));
        stand({c.distance[0], c.distance[1], c.distance[2]});
        g.w.frame();
        EXPECT_EQ(g.overlay->interactable, c.target >= 0);
        EXPECT_EQ(g.m->AAA.get(), c.target >= 0 ? g.playmate(c.target) : nullptr);
        const std::string name = c.target >= 0 ? g.running(c.target)->characterName : "";
        EXPECT_EQ(g.m->jasper6, name == "jasper6");
        EXPECT_EQ(g.m->pearl3, name == "pearl3");
        EXPECT_EQ(g.m->jasper8, name == "jasper8");
    }
}

// The first half asks a collider outside a scene for spots directly; the second lets three fleeing
// playmates draw from the same sequence.
TEST(FreezeTag, RunToSpotsFollowOneSharedOrderAcrossThePlaymates) {
    game::POS_collider fresh;
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(fresh.ABCD());
    // Seven spots used in turn: the first call gives 1, spot 0 comes after 6, and the eighth call
    // is back at 1.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}));

    Green g;
    g.play();
    // The child is at the centre, so the distances are 3, about 3.2 and about 3.6, all under the
    // 10 at which a playmate flees.
    for (int k = 0; k < 3; ++k) g.playmate(k)->transform().set_position(g.centre + glm::vec3(k, 0, 3));
    g.w.frame();  // all three near: each takes the next spot in the order they step
    GameObject* spots = g.running(0)->runningpos.get();
    // Drawing in turn from a new sequence, playmates 0, 1 and 2 get spots 1, 2 and 3.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g.running(k)->POS.get(), spots->child(k + 1)) << k;
    EXPECT_EQ(g.trigger->a, 3);
}

TEST(FreezeTag, APlaymateThatGetsThereIdlesFacingTheChildThenRunsOnToTheNextSpot) {
    Green g;
    g.play();
    // 6 units is near enough to make it flee and too far for the overlay to take it as the target.
    g.stand_by(2, 6.0f);
    runningCHAR* r = g.running(2);
    GameObject* first = r->POS.get();
    ASSERT_TRUE(first);
    // Keep the child 6 units behind it as it runs, so it stays near.
    ASSERT_TRUE(g.w.until(
        [&] {
            const glm::vec3 away = g.at(2) - first->transform().position();
            // Very close to the spot the direction is unreliable, and at the spot itself
            // normalizing would divide by zero, so a fixed direction stands in.
            const glm::vec3 dir = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(1, 0, 0);
            // Places the child on the far side of the playmate from the spot, so the playmate
            // keeps it behind while running there.
            g.child->transform().set_position(g.at(2) + glm::vec3(dir.x, 0, dir.z) * 6.0f);
            return r->POS.get() != first;
        },
        60 * 40));
    EXPECT_TRUE(r->AA);
    // The target spot changed while the playmate was still within 1.5 units of the old one, so it
    // was reached and not abandoned half way.
    EXPECT_LE(glm::distance(g.at(2), first->transform().position()), 1.5f) << "it got there first";
}

// Plays the errand from a press that hits nobody to the clean-up after the third freeze.
TEST(FreezeTag, EachPressFreezesTheTargetTheThirdEndsTheErrandAndTheGreenIsPutBack) {
    Green g;
    g.play();
    // The remembered standing places from before the errand, copied now to compare with at the
    // end.
    const std::array<glm::vec3, 3> before = g.trigger->CHARPOS;

    g.m->FREZZBTN();  // nobody near
    // The counter starts at 1 and a miss leaves it alone, so after n freezes it reads 1 + n.
    EXPECT_EQ(g.m->FREEZCHK, 1);
    EXPECT_EQ(g.freezes(false), 1u);

    // The child goes to each in turn from the last one on.
    for (int k = 2, presses = 1; k >= 0; --k, ++presses) {
        SCOPED_TRACE(k);
        // One unit away is within the overlay's reach, and nearer than the others need to be for
        // this one to be picked.
        g.child->transform().set_position(g.at(k) + glm::vec3(1, 0, 0));
        g.w.frame();
        ASSERT_TRUE(g.overlay->interactable);
        ASSERT_EQ(g.m->AAA.get(), g.playmate(k));
        g.m->FREZZBTN();
        EXPECT_EQ(g.m->FREEZCHK, 1 + presses);
        EXPECT_EQ(g.freezes(true), static_cast<std::size_t>(presses));
        EXPECT_TRUE(g.running(k)->frozen());
        EXPECT_FALSE(g.running(k)->enabled());
        EXPECT_FALSE(g.playmate(k)->get_component<engine::NavMeshAgent>()->enabled());
        EXPECT_FALSE(g.playmate(k)->get_component<engine::Animation>()->is_playing());
        const auto* seen = g.playmate(k)->get_component<engine::Accessible>();
        EXPECT_TRUE(seen->selected);
        EXPECT_EQ(seen->label, "frozen");
        EXPECT_TRUE(g.running(k)->ice->active_self());
        EXPECT_FALSE(g.overlay->interactable) << "a frozen playmate is no longer the target";
        EXPECT_EQ(g.m->AAA.get(), nullptr);

        // Pressed again while it would still be the target: it does not count twice.
        g.m->AAA = g.playmate(k);
        g.m->FREZZBTN();
        EXPECT_EQ(g.m->FREEZCHK, 1 + presses);
        const glm::vec3 frozen_at = g.at(k);
        // After the first two freezes a long wait shows that the errand does not end by itself.
        // After the third the end is on its way, so the wait is short enough for the check below
        // to come before it.
        g.w.seconds(presses < 3 ? 2.5 : 0.5);
        EXPECT_EQ(g.at(k), frozen_at) << "it stays where it was frozen";
        EXPECT_EQ(g.transcript.count("complete"), 0u) << "only the third freeze ends the errand";
    }

    ASSERT_TRUE(g.w.until([&] { return g.transcript.count("complete") == 1; }, 60 * 3));
    EXPECT_EQ(g.transcript.all("complete").front()->text("by"), "MainGameMaganer");
    EXPECT_TRUE(g.m->RUN_THE_GAME);
    EXPECT_FALSE(g.overlay->game_object().active_self());
    EXPECT_FALSE(g.green->active_self());
    EXPECT_TRUE(g.arrow->active_self()) << "the guidance arrow is back";
    // Put back: where they stood, thawed, markers off, CHAR[2] wandering again.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(g.playmate(k)->active_self());
        // Compared with the places from before the errand, not with the marks they were moved to
        // for the game.
        EXPECT_EQ(g.at(k), before[static_cast<std::size_t>(k)]);
        EXPECT_FALSE(g.running(k)->frozen());
        EXPECT_FALSE(g.playmate(k)->get_component<engine::Accessible>()->selected);
        EXPECT_FALSE(g.running(k)->ice->active_self());
        EXPECT_FALSE(g.trigger->ARROW[static_cast<std::size_t>(k)]->active_self());
    }
    EXPECT_TRUE(g.playmate(2)->get_component<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(g.playmate(2)->get_component<game::ColliderScript>()->enabled());
}

// While no game is on, CHAR[2] walks round the sandpit and never leaves it.
TEST(FreezeTag, TheWandererKeepsToTheSandpitBeforeAndAfterTheGame) {
    Green g;
    const glm::vec3 start = g.at(2);
    // The bounds start at the first position and only widen, so after the loop they enclose the
    // whole walk.
    float x_min = start.x, x_max = start.x, z_min = start.z, z_max = start.z;
    for (int i = 0; i < 60 * 40; ++i) {
        g.w.frame();
        x_min = std::min(x_min, g.at(2).x);
        x_max = std::max(x_max, g.at(2).x);
        z_min = std::min(z_min, g.at(2).z);
        z_max = std::max(z_max, g.at(2).z);
    }
    // The lower limits keep the test from passing with a playmate that stands still; the upper
    // ones below hold it inside the sandpit.
    EXPECT_GT(x_max - x_min, 3.0f) << "it walks";
    EXPECT_GT(z_max - z_min, 2.0f);
    // Half the sum of the extremes is the middle of the area walked, in x and z; it has to lie
    // within 1.5 units of the expected centre.
    EXPECT_LT(glm::distance(glm::vec2(x_min + x_max, z_min + z_max) * 0.5f, glm::vec2(-47.0f, 24.0f)), 1.5f);
    EXPECT_LT(x_max - x_min, 8.0f) << "inside the rim";
    EXPECT_LT(z_max - z_min, 5.0f);
}

}  // namespace
