/*
 * Checks that the ball area reports "complete" once, five game seconds after the child first
 * enters its trigger, whatever the child does in the meantime. Pitch builds the trigger and moves
 * bodies by setting their positions, so contacts arise only when the world is stepped afterwards.
 * Results come from FOOTBALL's AA flag and from counting its own entries in the shared transcript.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/core/transcript.h"
#include "game/outdoor/football.h"
#include "tests/game/activity/school_stand_in.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// The ball area: a trigger over a 9 x 28 pitch with FOOTBALL, a stand-in school, and the child as a
// solid box tagged "Player" that the test moves on and off the pitch.
struct Pitch {
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    game::FOOTBALL* game = nullptr;
    GameObject* child = nullptr;

    Pitch() {
        test::stand_in_school(w.world());
        GameObject* area = w->create("BallArea");
        auto* trigger = area->add_component<engine::BoxCollider>();
        trigger->is_trigger = true;
        trigger->size = {9.0f, 3.0f, 28.0f};
        trigger->center = {0.0f, 1.5f, 0.0f};
        game = area->add_component<game::FOOTBALL>();
        // The trigger spans z -14 to 14, so the child starts 6 units outside it, and on_pitch at z
        // -10 puts it 4 units inside the edge.
        child = body("Player", {0.0f, 0.0f, -20.0f});
        w.frame();
    }
    GameObject* body(const char* tag, glm::vec3 at) {
        GameObject* o = w->create(std::string("Body ") + tag);
        o->set_tag(tag);
        o->transform().set_position(at);
        auto* box = o->add_component<engine::BoxCollider>();
        box->size = {0.7f, 1.6f, 0.7f};
        box->center = {0.0f, 0.8f, 0.0f};
        return o;
    }
    void on_pitch(GameObject* o) { o->transform().set_position({0.0f, 0.0f, -10.0f}); }
    void off_pitch(GameObject* o) { o->transform().set_position({0.0f, 0.0f, -20.0f}); }
    std::size_t reports() const {
        std::size_t n = 0;
        // The comparison yields 0 or 1, so the sum counts just the entries signed by FOOTBALL and
        // leaves out reports by others.
        for (const auto* e : transcript.all("complete")) n += e->text("by") == "FOOTBALL";
        return n;
    }
    std::size_t entries() const {
        std::size_t n = 0;
        for (const auto* e : transcript.all("move")) n += e->text("by") == "FOOTBALL" && e->text("action") == "enter";
        return n;
    }
    double game_time() { return w->time().time; }
};

// What the child does in the first seconds after coming onto the pitch, and when the report is due
// (game seconds after the entry).
struct VisitCase {
    const char* name;
    std::function<void(Pitch&)> meanwhile;
    double report_after;
};
// GoogleTest finds this by argument lookup and prints the case name in failures in place of the
// struct's raw bytes.
void PrintTo(const VisitCase& c, std::ostream* os) { *os << c.name; }

class BallGameVisit : public ::testing::TestWithParam<VisitCase> {};

TEST_P(BallGameVisit, ReportsOnceFiveGameSecondsAfterTheFirstEntry) {
    const VisitCase c = GetParam();
    Pitch p;
    p.on_pitch(p.child);
    // Moving the child only changes its transform; the frames that follow let the physics notice
    // the contact and deliver it to FOOTBALL.
    p.w.frame();
    p.w.frame();
    ASSERT_TRUE(p.game->AA);
    EXPECT_EQ(p.entries(), 1u);
    // Measured in game time, so the paused case expects the same 5.0 as the others although more
    // frames pass.
    const double entered = p.game_time();
    c.meanwhile(p);
    ASSERT_TRUE(p.w.until([&] { return p.reports() > 0; }, 60 * 20));
    EXPECT_NEAR(p.game_time() - entered, c.report_after, 0.05);
    p.off_pitch(p.child);
    p.w.seconds(1.0);
    p.on_pitch(p.child);
    // Six seconds outlasts the five-second wait, so a second report started by this entry would
    // have shown up by now.
    p.w.seconds(6.0);
    EXPECT_EQ(p.reports(), 1u) << "an entry after the report starts nothing";
    EXPECT_EQ(p.entries(), 1u);
}

// The last argument names each test after its case, which is why the names use underscores:
// GoogleTest does not accept spaces there.
INSTANTIATE_TEST_SUITE_P(
    Visits, BallGameVisit,
    ::testing::Values(VisitCase{"stays", [](Pitch& p) { p.w.seconds(1.0); }, 5.0},
                      VisitCase{"walks_out_at_once", [](Pitch& p) { p.off_pitch(p.child); p.w.seconds(1.0); }, 5.0},
                      VisitCase{"walks_out_and_back",
                                [](Pitch& p) {
                                    // The child is back on the pitch about 2 seconds after the
                                    // first entry. If that restarted the wait, the report would
                                    // come at about 7 seconds and miss the 0.05 tolerance.
                                    p.w.seconds(1.0);
                                    p.off_pitch(p.child);
                                    p.w.seconds(1.0);
                                    p.on_pitch(p.child);
                                    p.w.seconds(1.0);
                                },
                                5.0},
                      VisitCase{"paused_for_three_seconds",
                                [](Pitch& p) {
                                    p.w->time().time_scale = 0.0f;
                                    p.w.seconds(3.0);
                                    EXPECT_EQ(p.reports(), 0u);
                                    p.w->time().time_scale = 1.0f;
                                },
                                5.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BallGame, OnlyTheChildStartsIt) {
    Pitch p;
    // The tag contains "Player" but is not equal to it, so this also rules out a partial match.
    p.on_pitch(p.body("myPlayer", {0.0f, 0.0f, -20.0f}));
    p.w.seconds(6.0);
    EXPECT_FALSE(p.game->AA);
    EXPECT_EQ(p.reports(), 0u);
    EXPECT_EQ(p.entries(), 0u);
}

TEST(BallGame, PausedTheWaitHoldsInWallTime) {
    Pitch p;
    p.w->time().time_scale = 0.0f;
    p.on_pitch(p.child);
    p.w.seconds(8.0);
    EXPECT_TRUE(p.game->AA) << "contacts still come while paused";
    EXPECT_EQ(p.reports(), 0u);
    p.w->time().time_scale = 1.0f;
    // 4.9 and then 0.2 more seconds straddle the five-second mark. None of the 8 paused seconds
    // may have counted towards it.
    p.w.seconds(4.9);
    EXPECT_EQ(p.reports(), 0u);
    p.w.seconds(0.2);
    EXPECT_EQ(p.reports(), 1u);
}

}  // namespace
