// The real drag lessons, each played by the autopilot to its hand-back in a classroom: it sees only
// the screen tree and touches only through engine::Input.
#include <algorithm>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/drag_player.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/day_ids.h"
#include "game/core/saved_state.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

struct Lesson {
    const char* name;
    int lesson;
    const char* completed_by;  // the component that hands back
    const char* judged_by;     // the component whose drops are noted
    int placements;            // 0: not fixed (the two exercises chosen hold their own counts)
};
void PrintTo(const Lesson& l, std::ostream* os) { *os << l.name; }

using test::ok_of;

class DragLessons : public ::testing::TestWithParam<Lesson> {};

// As the autopilot plays by default: its wrong drops make each lesson play its refusals too. Every
// drop it made is one the game judged, and it read each verdict as the game gave it.
TEST_P(DragLessons, TheAutopilotPlaysTheLessonToItsHandBack) {
    const Lesson& l = GetParam();
    engine::LogCapture quiet;
    test::Classroom c;
    c->random().seed(9);
    // As the dispatch does just before it opens the panel: the letters lesson plays its letters mode.
    c->service<engine::PreferencesStore>().set_int(game::keys::ABCD, l.lesson == game::lesson::SimilarCharacters ? 1 : 0);
    const engine::Prefab* panel = game::activities().panel(l.lesson);
    ASSERT_NE(panel, nullptr) << "lesson " << l.lesson << " is not in the catalogue";
    c.open(*panel);

    auto& pilot = c->service<autopilot::Autopilot>();
    pilot.set_seed(4);
    auto* player = pilot.player<autopilot::DragPlayer>();
    ASSERT_TRUE(c.w.until([&] { return c.completions_by(l.completed_by) > 0; }, 60 * 60 * 3))
        << "drops " << player->drops() << ", refused " << player->refused();

    int right = 0, wrong = 0;
    for (const auto* e : c.transcript.all("move")) {
        EXPECT_EQ(e->text("by"), l.judged_by);
        EXPECT_EQ(e->text("action"), "drop");
        (ok_of(*e) ? right : wrong)++;
    }
    if (l.placements) {
        EXPECT_EQ(right, l.placements);
    }
    EXPECT_GE(right, 4);
    EXPECT_GE(wrong, 1);
    EXPECT_EQ(player->drops(), right + wrong);
    EXPECT_EQ(player->refused(), wrong);
    EXPECT_EQ(c.completions_by(l.completed_by), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, DragLessons,
    ::testing::Values(Lesson{"letters", game::lesson::SimilarCharacters, "mAINgAME", "mAINgAME", 18},
                      Lesson{"animals", game::lesson::AnimalLetters, "mAINgAME", "mAINgAME", 18},
                      Lesson{"numbers", game::lesson::SimilarNumbers, "NumberScript", "NumberScript", 18},
                      Lesson{"professions", game::lesson::ToolsByProfession, "Profession", "Profession", 18},
                      Lesson{"shapes", game::lesson::ShapesByColour, "ShapEScript", "ShapEScript", 18},
                      Lesson{"words", game::lesson::WordArranging, "MANAGER", "slots", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
