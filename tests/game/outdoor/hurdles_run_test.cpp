#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/ui/text.h"
#include "game/core/transcript.h"
#include "game/outdoor/hurdles_run.h"
#include "game/outdoor/stadium.h"
#include "game/props/collider_script.h"
#include "tests/game/activity/school_stand_in.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// The race as the school builds it under its destination (shown as the errand starts), a stand-in
// school, and the child: a solid box tagged "Player" whose last child stands for the arrow's object.
// The test puts the child down on a checkpoint to cross it and lifts it off the track to leave.
struct Race {
    // The members below are initialised in declaration order and all of them create or fetch
    // something through w, so it has to come first.
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    game::MainGameMaganer* school = test::stand_in_school(w.world());
    GameObject* destination = w->create("POS Race");
    GameObject* marker = w->create("Marker", destination);
    GameObject* child = w->create("Child");
    GameObject* arrow = nullptr;
    game::hurdlesRUN* race = nullptr;
    GameObject* root = nullptr;

    explicit Race(bool wire_player = true) {
        destination->set_active(false);
        game::build_race(w.world(), destination);
        root = destination->get_component_in_children<game::hurdlesRUN>(true)->game_object().parent() == destination
                   ? &destination->get_component_in_children<game::hurdlesRUN>(true)->game_object()
                   : nullptr;
        race = root->get_component<game::hurdlesRUN>();
        child->set_tag("Player");
        auto* box = child->add_component<engine::BoxCollider>();
        box->size = {0.7f, 1.6f, 0.7f};
        box->center = {0.0f, 0.8f, 0.0f};
        w->create("Model", child);
        arrow = w->create("Arrow", child);
        lift();
        if (wire_player) race->player = arrow;
        destination->set_active(true);
        w.frame();
    }
    GameObject* checkpoint(int n) { return w->find_with_tag("Cls_door_" + std::to_string(n)); }
    void cross(int n) {
        child->transform().set_position(checkpoint(n)->transform().position());
        w.frame();
        w.frame();
        lift();
        w.frame();
    }
    void lift() { child->transform().set_position({30.0f, 0.0f, 0.0f}); }
    std::size_t counted() const {
        std::size_t n = 0;
        for (const auto* e : transcript.all("move"))
            n += e->text("by") == "hurdlesRUN" && e->text("action") == "checkpoint";
        return n;
    }
    std::size_t reports() const {
        std::size_t n = 0;
        for (const auto* e : transcript.all("complete")) n += e->text("by") == "hurdlesRUN";
        return n;
    }
    // The school's advance steps, each noted by where the day goes next.
    std::vector<const game::TranscriptEvent*> school_steps() const {
        std::vector<const game::TranscriptEvent*> out;
        for (const auto& e : transcript.events())
            if (e.event == "errand" || e.event == "level_complete") out.push_back(&e);
        return out;
    }
    GameObject* clock() const { return race->CLOCK.get(); }
    GameObject* runner(std::size_t i) const { return race->CHAR_MY[i].get(); }
    GameObject* mover(std::size_t i) const { return race->POSES[0]->child(static_cast<int>(i)); }
    std::string clip_of(std::size_t i) const { return runner(i)->get_component<engine::Animation>()->current(); }
};

TEST(HurdleRace, OnItsFirstFrameTheRunnersStandStillAtTheirMarksFacingTheirLanesEnd) {
    Race r;
    ASSERT_EQ(r.race->CHAR_MY.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GameObject* runner = r.runner(i);
        EXPECT_EQ(runner->parent(), r.mover(i)) << "the runner is its mover's first child";
        EXPECT_EQ(r.mover(i)->child(0), runner);
        EXPECT_FALSE(runner->get_component<game::ColliderScript>()->enabled());
        EXPECT_FALSE(runner->get_component<engine::CapsuleCollider>()->enabled());
        EXPECT_EQ(r.clip_of(i), "Idle");
        const glm::vec3 end = r.race->POSES[1]->child(static_cast<int>(i))->transform().position();
        // The height difference is removed so that only the heading is compared; above 0.999 means
        // within about 3 degrees.
        glm::vec3 to = end - runner->transform().position();
        to.y = 0.0f;
        EXPECT_GT(glm::dot(glm::normalize(to), runner->transform().forward()), 0.999f);
    }
    EXPECT_FALSE(r.clock()->active_self());
    // The count starts at 1, so after n different checkpoints aa is n + 1.
    EXPECT_EQ(r.race->aa, 1);
    r.w.seconds(3.0);
    EXPECT_EQ(r.mover(0)->transform().local_position(), r.race->POSES[0]->child(0)->transform().local_position());
    EXPECT_EQ(r.clip_of(0), "Idle") << "nothing starts before the start checkpoint";
}

TEST(HurdleRace, LeftEmptyPlayerIsTheLastChildOfTheDaysCharacter) {
    Race r(false);
    GameObject* character = r.school->Player.get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(r.race->player.get(), character->child(character->child_count() - 1));
}

TEST(HurdleRace, TheStartCheckpointStartsTheClockAndTheRunnersAndHidesTheArrowAndItsMarker) {
    Race r;
    ASSERT_EQ(r.checkpoint(1)->child(0), r.marker) << "the destination's marker moved onto the start";
    r.cross(1);
    EXPECT_EQ(r.counted(), 1u);
    EXPECT_EQ(r.race->aa, 2);
    EXPECT_TRUE(r.clock()->active_self());
    EXPECT_EQ(r.clock()->get_component<engine::Animation>()->current(), "Clock_30Animation");
    EXPECT_FALSE(r.marker->active_self());
    EXPECT_FALSE(r.arrow->active_self());
    // 1.4 and then 0.2 more seconds bracket the delay between the start crossing and the moment
    // the runners set off, which is about a second and a half.
    r.w.seconds(1.4);
    EXPECT_EQ(r.clip_of(0), "Idle");
    r.w.seconds(0.2);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r.clip_of(i), "Running") << i;
    const float z = r.mover(0)->transform().position().z;
    r.w.seconds(1.0);
    EXPECT_GT(r.mover(0)->transform().position().z, z + 2.0f) << "the lane mover carries the runner down its lane";
}

TEST(HurdleRace, CrossingACheckpointASecondTimeDoesNothing) {
    Race r;
    r.cross(2);
    // Removing the box is what makes a checkpoint count once: the child can stand there again, but
    // there is nothing left to touch.
    ASSERT_EQ(r.checkpoint(2)->get_component<engine::BoxCollider>(), nullptr) << "its box is gone";
    r.cross(2);
    r.cross(1);
    r.cross(1);
    EXPECT_EQ(r.counted(), 2u);
    // Four crossings at two different checkpoints: 1 + 2 = 3.
    EXPECT_EQ(r.race->aa, 3);
    // Longer than the four seconds between the last checkpoint and the report, so an ending
    // started by the repeated crossings would have shown.
    r.w.seconds(10.0);
    EXPECT_EQ(r.reports(), 0u);
}

TEST(HurdleRace, ALaterCheckpointBeforeTheStartCountsButStartsNothing) {
    for (int n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        Race r;
        r.cross(n);
        EXPECT_EQ(r.counted(), 1u);
        EXPECT_EQ(r.race->aa, 2);
        r.w.seconds(2.0);
        EXPECT_FALSE(r.clock()->active_self());
        EXPECT_TRUE(r.arrow->active_self());
        EXPECT_EQ(r.clip_of(0), "Idle");
        // The start still works after a later checkpoint was taken first, so starting depends on
        // which checkpoint is crossed and not on the count.
        r.cross(1);
        EXPECT_TRUE(r.clock()->active_self());
        EXPECT_EQ(r.race->aa, 3);
    }
}

// Crossings in any order: the fourth one ends the race four seconds later. The school's advance
// step takes the flag down and notes where the day goes next (the next "errand", or
// "level_complete"), so those notes show when, and how often, the school acted on the flag.
TEST(HurdleRace, TheFourthCheckpointReportsFourSecondsLaterAndPutsTheArrowBack) {
    const std::array<std::array<int, 4>, 3> orders{{{1, 2, 3, 4}, {4, 3, 2, 1}, {2, 1, 4, 3}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order));
        Race r;
        r.school->RUN_THE_GAME = false;
        for (int n : order) r.cross(n);
        const double last = r.w->time().time;
        EXPECT_EQ(r.race->aa, game::hurdlesRUN::kEndCount);
        EXPECT_TRUE(r.root->active_self());
        EXPECT_EQ(r.school_steps().size(), 0u) << "the school moved on during the crossings";
        // The flag is watched frame by frame: it goes up 4 s after the last crossing, in the frame
        // the report is noted, and the school has not moved on before.
        ASSERT_TRUE(r.w.until([&] {
            if (r.school->RUN_THE_GAME) return true;
            EXPECT_EQ(r.reports(), 0u) << "noted before the school is told";
            EXPECT_EQ(r.school_steps().size(), 0u) << "the school moved on before the report";
            return false;
        }, 60 * 10));
        EXPECT_NEAR(r.w->time().time - last, 4.0, 0.1);
        ASSERT_EQ(r.reports(), 1u);
        const long long reported = r.transcript.all("complete").front()->frame;
        r.w.frame();
        EXPECT_FALSE(r.root->active_self());
        EXPECT_FALSE(r.clock()->active_self()) << "a race under 28 s hides the clock with the root";
        EXPECT_TRUE(r.arrow->active_self());
        // The school takes the flag down in its next advance step, and moves on once.
        EXPECT_FALSE(r.school->RUN_THE_GAME);
        r.w.seconds(2.0);
        const auto taken = r.school_steps();
        ASSERT_EQ(taken.size(), 1u) << "the school should move on exactly once";
        EXPECT_EQ(taken.front()->frame, reported + 1);
        EXPECT_EQ(r.reports(), 1u);
        EXPECT_EQ(r.counted(), 4u);
    }
}

TEST(HurdleRace, TheClockGoes28SecondsAfterTheStartWhileTheRaceGoesOn) {
    Race r;
    r.cross(1);
    // 27.9 and then 0.2 more seconds straddle the 28-second mark. Only one checkpoint was crossed,
    // so the race itself has to stay on.
    r.w.seconds(27.9);
    EXPECT_TRUE(r.clock()->active_self());
    r.w.seconds(0.2);
    EXPECT_FALSE(r.clock()->active_self());
    EXPECT_TRUE(r.root->active_self());
}

TEST(HurdleRace, PausedTheClockAndTheRunnersHold) {
    Race r;
    r.cross(1);
    r.w->time().time_scale = 0.0f;
    // Forty seconds of paused stepping would outlast both the runners' delay and the clock's 28
    // seconds if either ran on unscaled time.
    r.w.seconds(40.0);
    EXPECT_TRUE(r.clock()->active_self());
    EXPECT_EQ(r.clip_of(0), "Idle");
    r.w->time().time_scale = 1.0f;
    r.w.seconds(1.6);
    EXPECT_EQ(r.clip_of(0), "Running");
}

// Every runner leaps each hurdle of its lane as its mover's trigger meets it and runs on once it has
// passed; at the end of the lane it stops.
TEST(HurdleRace, RunnersJumpEachHurdleAndRunAgain) {
    Race r;
    std::size_t hurdles_per_lane = 0;
    // A hurdle belongs to lane 0 if its x is within 0.1 of that lane's mover. The number found is
    // then expected of all four lanes.
    for (GameObject* h : r.w->find_all_with_tag("W"))
        if (std::abs(h->transform().position().x - r.mover(0)->transform().position().x) < 0.1f) ++hurdles_per_lane;
    ASSERT_GT(hurdles_per_lane, 0u);
    r.cross(1);
    std::vector<int> jumps(4, 0), lands(4, 0);
    std::vector<std::string> last(4);
    for (std::size_t i = 0; i < 4; ++i) last[i] = r.clip_of(i);
    float highest = 0.0f;
    // 1500 frames, enough for the runners to reach the end of their lanes, which the final "Idle"
    // check relies on.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        r.w.frame();
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string now = r.clip_of(i);
            // Counts changes of clip, not frames: Running, Jump, Jump, Running gives one jump and
            // one landing. A Jump followed by anything but Running does not count as a landing.
            if (now != last[i]) {
                if (now == "Jump") ++jumps[i];
                if (last[i] == "Jump" && now == "Running") ++lands[i];
                last[i] = now;
            }
        }
        // The leap raises the runner's first child relative to the runner, so the height is read
        // there; the mover only carries the runner along the lane.
        highest = std::max(highest, r.runner(0)->child(0)->transform().local_position().y);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jumps[i], static_cast<int>(hurdles_per_lane));
        EXPECT_EQ(lands[i], static_cast<int>(hurdles_per_lane));
        EXPECT_EQ(last[i], "Idle") << "stopped at the end of the lane";
    }
    EXPECT_GT(highest, 0.8f) << "the leap lifts the runner over the bar";
}

}  // namespace

namespace {

// The runners leave 1.5 s after the start and take 15, 16, 17.5 and 18.5 s down their lanes: the
// child's place is one more than the runners home when the child crosses the last checkpoint. The
// sign shows it short; the voice says it in words, cheerfully whatever the place.
TEST(HurdleRace, TheFinishShowsAndSaysTheChildsPlaceUntilTheRaceEnds) {
    const struct {
        double after_start;
        const char* words;
        const char* spoken;
    } cases[] = {{0.0, "1st!", "You came first! Hooray!"},
                 {16.7, "2nd!", "You came second! Well run!"},
                 {17.7, "3rd!", "You came third! Well run!"},
                 {19.2, "4th!", "You came fourth! Well run!"},
                 {20.2, "5th!", "You came fifth! Well run!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        Race r;
        r.cross(1);
        r.w.seconds(c.after_start);
        r.cross(2);
        r.cross(3);
        GameObject* sign = r.race->placeSign.get();
        ASSERT_NE(sign, nullptr);
        EXPECT_FALSE(sign->active_self());
        r.cross(4);
        EXPECT_TRUE(sign->active_self());
        EXPECT_EQ(sign->get_component_in_children<engine::Text>()->text, c.words);
        ASSERT_TRUE(r.w.until([&] { return r.reports() > 0; }, 60 * 10));
        EXPECT_FALSE(sign->active_self()) << "gone with the race";
        // Said once the praise for the last gate is over.
        std::vector<std::string> spoken;
        for (const auto* e : r.transcript.all("speak")) spoken.push_back(e->text("text"));
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), c.spoken), spoken.end()) << testing::PrintToString(spoken);
    }
}

}  // namespace
