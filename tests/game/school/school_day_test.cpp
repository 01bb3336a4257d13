// The start of a school day, the advance from errand to errand and the completion of a level.
#include "tests/game/school/school_fixture.h"
#include "tests/support/temp_dir.h"

namespace school_test {
namespace {

TEST_F(SchoolDay, CreationFillsTheQueuesAndTheFirstFrameSettlesTheScene) {
    start(20);
    EXPECT_EQ(main().levelCHK, 20);
    EXPECT_EQ(main().Player, player);
    EXPECT_TRUE(w->service<engine::Platform>().keep_screen_awake());
    EXPECT_EQ(game::MainGameMaganer::Instance.get(), &main());
    EXPECT_EQ(game::MainGameMaganer::find(w.world()), &main());
    // FromNext 1 handed over at creation, so the first advance step took the first task already.
    EXPECT_EQ(main().myQueue.size(), 15u);
    std::vector<int> lessons;
    // A std::queue cannot be walked through, so a copy is emptied and the game's own queue keeps
    // its lessons. All eight are still waiting after the first task was taken.
    for (auto q = main().class_lesson; !q.empty(); q.pop()) lessons.push_back(q.front());
    EXPECT_EQ(lessons, (std::vector<int>{1, 2, 13, 3, 4, 14, 5, 6}));
    EXPECT_FALSE(loading->active_self());
    EXPECT_GE(ad_calls("HideBanner"), 1u);
    EXPECT_EQ(ad_calls("HideMREC"), 1u);
}

// Index 7 has no character in this scene. The fallback has to reach the seated figure in class as
// well as the walking player, which is why the test goes on to the classroom.
TEST_F(SchoolDay, ASavedCharacterNotInTheSceneIsLoggedAndTheFirstOnePlays) {
    prefs().set_int(game::keys::SelectedLevel, 1);
    prefs().set_int(game::keys::SelectedPlayer, 7);
    prefs().set_int(game::keys::FromNext, 1);
    ASSERT_EQ(w.load_scene("school", [this](engine::World& world) { build(world); }), 2);
    EXPECT_TRUE(log.contains("saved character 7 is not in the scene", engine::LogLevel::Error));
    EXPECT_EQ(main().Player, player);
    EXPECT_TRUE(player->active_self());
    walk_to(0);
    EXPECT_TRUE(seated->active_self()) << "the first character sits down in class";
}

TEST_F(SchoolDay, FromNextSkipsTheCutScene) {
    start(1, 1);
    ASSERT_EQ(count("errand"), 1u);
    EXPECT_EQ(events("errand")[0]->frame, 1);  // the creation frame's advance step
    EXPECT_EQ(events("errand")[0]->number("task"), 0);
    EXPECT_FALSE(cutscene->active_self());
    EXPECT_TRUE(player->active_self());
    EXPECT_TRUE(cam0->active_self());
    EXPECT_FALSE(cam1->active_self());
    EXPECT_TRUE(pause_button->active_self());
    for (auto& hud : main().Object_3dOFF) EXPECT_TRUE(hud->active_self());
}

// The first errand is held back until the cut scene has run its 16.8 s, and the player stays
// hidden meanwhile.
TEST_F(SchoolDay, WithoutFromNextTheFirstErrandWaitsForTheCutScene) {
    start(1, 0);
    const double created = w->time().time;
    EXPECT_EQ(camera_clip(), "2dCamraCutSceneAnimation");
    EXPECT_FALSE(player->active_self());
    w.seconds(5.5);
    EXPECT_TRUE(cutscene->get_component<engine::AudioSource>()->enabled());
    w.until([&] { return count("errand") > 0; });
    // Taken from the first errand in the record, so one announced too early would fail the lower
    // limit. The upper limit allows two frames at 60 a second, about 16.833 s.
    const double waited = events("errand")[0]->t - created;
    EXPECT_GE(waited, 16.8);
    EXPECT_LE(waited, 16.8 + 2.0 / 60.0);
    EXPECT_TRUE(cutscene->active_self());  // this path leaves it shown
    EXPECT_TRUE(player->active_self());
}

TEST_F(SchoolDay, AnErrandShowsItsDestinationEnablesItsTriggerAndAimsTheArrow) {
    start(2);  // tasks 1, 7, 9, 10
    GameObject* d = dest[1].get();
    EXPECT_TRUE(d->active_self());
    EXPECT_TRUE(d->get_component<engine::BoxCollider>()->enabled());
    EXPECT_EQ(arrow_holder->get_component<game::Arrow>()->Target, d);
    EXPECT_EQ(events("errand")[0]->text("text"), "Goto The Class B And Take Class");
    EXPECT_EQ(main().checkPointTriggerIndex, 1);
    // Raising this flag asks for one advance step, which takes the next task and lowers the flag
    // again. Tests that want the next errand raise it and run a frame.
    EXPECT_FALSE(main().RUN_THE_GAME);
}

TEST_F(SchoolDay, TheBallGameShowsBothObjectsAndLeavesTheirTriggersAlone) {
    ball_built = true;
    start(4);  // tasks 1, 8, 0
    // Replaces what is left of the queue once the first errand has been taken, so the next advance
    // step takes task 8.
    next_tasks({8});
    main().RUN_THE_GAME = true;
    w.frame();
    // Task 8 also shows the object at index 4, a number that no level's script may contain as a
    // task of its own.
    for (int t : {8, 4}) {
        EXPECT_TRUE(dest[static_cast<std::size_t>(t)]->active_self()) << t;
        EXPECT_FALSE(dest[static_cast<std::size_t>(t)]->get_component<engine::BoxCollider>()->enabled()) << t;
    }
    EXPECT_EQ(count("blocked"), 0u);
}

// When the race of task 5 is absent, the advance step records a blocked event that names it.
TEST_F(SchoolDay, AnActivityThatIsNotBuiltBlocksTheDay) {
    race_built = false;
    start(13);  // 9, 5, ...
    next_tasks({5});
    main().RUN_THE_GAME = true;
    w.frame();
    ASSERT_EQ(count("blocked"), 1u);
    EXPECT_NE(events("blocked")[0]->text("what").find("race"), std::string::npos);
}

TEST_F(SchoolDay, TheBusEndsTheDayOnTheAdvanceStepOfItsArrival) {
    start(2);
    next_tasks({10});
    main().RUN_THE_GAME = true;
    w.frame();
    walk_to(10);
    ASSERT_EQ(count("complete"), 1u);
    EXPECT_EQ(events("complete")[0]->text("by"), "POS_collider");
    EXPECT_EQ(events("arrive").back()->number("task"), 10);
    // Contacts come before the per-frame steps: the same frame's advance step ends the day.
    ASSERT_EQ(count("level_complete"), 1u);
    EXPECT_EQ(events("level_complete")[0]->frame, events("complete")[0]->frame);
    EXPECT_EQ(events("level_complete")[0]->number("level"), 2);
    EXPECT_TRUE(level_complete->active_self());
    // Despite its name, this flag is also set when a day ends normally.
    EXPECT_TRUE(main().hadERROR);
    EXPECT_FALSE(bar->active_self());
    for (const char* call : {"ShowInterstitial", "ShowBanner", "ShowMREC"}) EXPECT_GE(ad_calls(call), 1u) << call;
}

TEST_F(SchoolDay, OnlyThePlayerSetsOffATrigger) {
    start(2);
    next_tasks({10});
    main().RUN_THE_GAME = true;
    w.frame();
    // The tag is changed only after the errand has begun, so the bus is already the destination
    // and the tag alone keeps the trigger from firing.
    player->set_tag("Untagged");
    walk_to(10);
    w.frames(2);
    EXPECT_EQ(count("arrive"), 0u);
    EXPECT_EQ(count("level_complete"), 0u);
}

// One completion with the preferences before it and the lock wanted after it. A one_time of 0
// means no level was completed before, and such a completion raises the lock to at least 1
// whatever the level: level 7 with lock 0 gives 1. Later, finishing the level just above the lock
// raises it by one, up to 20.
struct ProgressionCase {
    const char* name;
    int one_time, level_lock, level;
    int want_lock;
    int raised_during_the_day = 0;  // written to the file by someone else while the day is played
};
// Googletest finds this through the type's own namespace and prints the case's name when a test
// fails.
void PrintTo(const ProgressionCase& c, std::ostream* os) { *os << c.name; }

class Progression : public SchoolDay, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(Progression, CompletingALevel) {
    const auto& c = GetParam();
    test::TempDir dir{"progression"};
    // A file is opened only for the case in which a second store has to write to it.
    if (c.raised_during_the_day) prefs().open(dir.path / engine::preferences_file_name);
    prefs().set_int(game::keys::OneTime, c.one_time);
    prefs().set_int(game::keys::LevelLock, c.level_lock);
    start(c.level);
    if (c.raised_during_the_day) {
        // Written out first, so the second store starts from this day's values.
        prefs().flush();
        // A short-lived second store plays the other writer. The file's lock is now 9 while the
        // running game started from 4, so finishing level 5 must keep 9 and not store 5.
        engine::PreferencesStore(prefs().path()).set_int(game::keys::LevelLock, c.raised_during_the_day);
    }
    // With no tasks left, the next advance step completes the level without any walking.
    next_tasks({});
    main().RUN_THE_GAME = true;
    // Counted just before the frame, so the completion must account for exactly one flush.
    const std::size_t flushes = count("flush");
    w.frame();
    EXPECT_EQ(prefs().get_int(game::keys::LevelLock), c.want_lock);
    EXPECT_EQ(prefs().get_int(game::keys::OneTime), 1);
    EXPECT_EQ(count("flush"), flushes + 1);
}

INSTANTIATE_TEST_SUITE_P(SchoolDay, Progression,
                         ::testing::Values(ProgressionCase{"FirstEverCompletion", 0, 0, 7, 1},
                                           ProgressionCase{"HighestOpenLevelOpensTheNext", 1, 4, 5, 5},
                                           ProgressionCase{"AnEarlierLevelChangesNothing", 1, 4, 3, 4},
                                           ProgressionCase{"NeverAboveTwenty", 1, 20, 21, 20},
                                           // Progress never goes down.
                                           ProgressionCase{"AFirstCompletionKeepsAHigherLock", 0, 6, 2, 6},
                                           ProgressionCase{"ALockRaisedMeanwhileIsKept", 1, 4, 5, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 0 is played as level 1. Its own script would be empty, and a day without tasks is complete
// at its first advance step, so the single errand and the absent completion show that the level
// was corrected first.
TEST_F(SchoolDay, AStoredLevelOutsideTheLevelsPlaysTheNearest) {
    start(0);
    EXPECT_EQ(main().levelCHK, 1);
    EXPECT_EQ(count("level_complete"), 0u);
    EXPECT_EQ(count("errand"), 1u);
}

}  // namespace
}  // namespace school_test
