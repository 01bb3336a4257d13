// The hand-back every activity shares: raised once, named after the design class, then the clean-up
// its rules ask for, at its time.
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/activity/activity.h"
#include "game/core/transcript.h"
#include "tests/game/activity/school_stand_in.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;
using game::CleanUp;

// Adds no behaviour of its own: the using-declaration lets the tests call finish() directly, so
// each case checks only what the base class does.
class StubGame : public game::Activity {
public:
    explicit StubGame(game::Ending ending) : Activity("StubGame", ending) {}
    using Activity::finish;
};

// A panel "Panel" holding the activity's object "Game", beside the school's controller.
struct Stage {
    // Must stay the first member: the transcript and the school below are initialised from it, in
    // declaration order.
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    game::MainGameMaganer* school = test::stand_in_school(w.world());
    // References rather than raw pointers, because the tests go on asking whether these objects
    // exist after the clean-up may have destroyed them.
    engine::Ref<GameObject> panel, object;
    engine::Ref<StubGame> game;

    explicit Stage(game::Ending ending) {
        panel = w->create("Panel");
        object = w->create("Game", panel.get());
        game = object->add_component<StubGame>(ending);
        w.frame();
    }
    std::size_t completions() const { return transcript.count("complete"); }
};

// One ending and what should be left after it. The hidden flag is checked straight after finish(),
// before another frame runs.
struct CleanUpCase {
    const char* name;
    game::Ending ending;
    bool panel_goes;  // else only the own object goes, or nothing
    bool object_goes;
    bool object_hidden_at_once;
};
void PrintTo(const CleanUpCase& c, std::ostream* os) { *os << c.name; }

class HandBack : public ::testing::TestWithParam<CleanUpCase> {};

TEST_P(HandBack, RaisesTheFlagOnceNamesTheDesignClassAndCleansUpAtItsTime) {
    const CleanUpCase& k = GetParam();
    Stage s(k.ending);
    // Read before finish(), so that the measured delay counts from the hand-back itself.
    const double finished_at = s.w->time().time;
    s.game->finish();
    EXPECT_TRUE(s.school->RUN_THE_GAME);
    ASSERT_EQ(s.completions(), 1u);
    EXPECT_EQ(s.transcript.all("complete")[0]->text("by"), "StubGame");
    EXPECT_EQ(s.object->active_self(), !k.object_hidden_at_once);

    // With the flag lowered here, a second finish() that raised it again would show up below.
    s.w.frame();  // the school's advance step takes the flag
    ASSERT_FALSE(s.school->RUN_THE_GAME);
    if (s.game) s.game->finish();
    EXPECT_FALSE(s.school->RUN_THE_GAME) << "a second call does nothing";
    EXPECT_EQ(s.completions(), 1u);

    const engine::Ref<GameObject>& goes = k.panel_goes ? s.panel : s.object;
    if (k.panel_goes || k.object_goes) {
        ASSERT_TRUE(s.w.until([&] { return !goes; }, 120));
        // The tolerance is 0.025 s either way: an ending of 0.3 s passes from 0.275 to 0.325 s.
        EXPECT_NEAR(s.w->time().time - finished_at, k.ending.seconds, 1.5 / 60.0);
        EXPECT_FALSE(s.object) << "the activity's object goes with it";
    }
    // Runs well past the longest delay in the table, 0.3 s, so a late removal or a repeated
    // hand-back would still be caught.
    s.w.seconds(1.0);
    EXPECT_EQ(static_cast<bool>(s.panel), !k.panel_goes);
    EXPECT_EQ(static_cast<bool>(s.object), !k.panel_goes && !k.object_goes);
    EXPECT_EQ(s.completions(), 1u);
}

// The case names become test name suffixes, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Activity, HandBack,
    ::testing::Values(CleanUpCase{"none", {CleanUp::None, 0.0}, false, false, false},
                      CleanUpCase{"panel_after_wait", {CleanUp::DestroyPanelAfterWait, 0.3}, true, true, false},
                      CleanUpCase{"panel_with_delay", {CleanUp::DestroyPanelWithDelay, 0.2}, true, true, false},
                      CleanUpCase{"own_object", {CleanUp::DestroyObject, 0.25}, false, true, false},
                      CleanUpCase{"hide", {CleanUp::HideObject, 0.0}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Activity, AHiddenActivityShownAgainHandsBackAgain) {
    Stage s({CleanUp::HideObject});
    s.game->finish();
    s.w.frame();
    // No frame runs before the next check, so showing the object must itself reset the finished
    // state.
    s.object->set_active(true);
    EXPECT_FALSE(s.game->finished());
    s.game->finish();
    EXPECT_EQ(s.completions(), 2u);
    EXPECT_FALSE(s.object->active_self());
}

TEST(Activity, WithoutASchoolTheHandBackIsLoggedAndTheCleanUpStillHappens) {
    test::TestWorld w;
    engine::LogCapture log;
    GameObject* panel = w->create("Panel");
    // Hiding takes effect within finish(), so the clean-up can be checked without running another
    // frame.
    auto* game = w->create("Game", panel)->add_component<StubGame>(game::Ending{CleanUp::HideObject});
    w.frame();
    game->finish();
    EXPECT_TRUE(log.contains("StubGame ended its errand but the school scene has no MainGameMaganer",
                             engine::LogLevel::Error));
    EXPECT_FALSE(game->game_object().active_self());
}

}  // namespace
