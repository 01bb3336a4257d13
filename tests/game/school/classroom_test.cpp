// Arrival at a destination: the classroom and its mini-game panel, the canteen, the 20-second stays.
#include <set>

#include "tests/game/school/school_fixture.h"

namespace school_test {
namespace {

class Classroom : public SchoolDay {
protected:
    // Starts class A of level 1 and walks in at once.
    void arrive_in_class_a(std::vector<int> lessons) {
        // start() comes first because it sets up the level with its own lessons, which
        // next_lessons() then replaces before the arrival takes one.
        start(1);
        next_lessons(std::move(lessons));
        walk_to(0);
    }
};

TEST_F(Classroom, ArrivalSeatsTheCharacterAndThePanelComes535SecondsLater) {
    start(1);
    auto* input = player->get_component<engine::ThirdPersonInput>();
    // Sprint and stick are held down on purpose, so that the arrival has something to release.
    input->set_sprint(true);
    input->set_move({0.0f, 1.0f});
    const std::size_t releases_before = joystick_releases;
    walk_to(0);
    const double arrived = w->time().time;
    ASSERT_EQ(count("arrive"), 1u);
    EXPECT_FALSE(input->sprint());
    EXPECT_EQ(input->move(), glm::vec2(0.0f));
    EXPECT_EQ(joystick_releases, releases_before + 1);
    EXPECT_FALSE(player->active_self());
    for (auto& hud : main().Object_3dOFF) EXPECT_FALSE(hud->active_self());
    // Child 0 is the destination's marker, which disappears on arrival; child 1 is the seat that
    // gives the seated figure its position.
    EXPECT_FALSE(dest[0]->child(0)->active_self());
    ASSERT_TRUE(seated->active_self());
    EXPECT_NEAR(glm::distance(seated->transform().position(), dest[0]->child(1)->transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(seated->transform().euler_angles().y, 90.0f, 1e-3f);

    w.seconds(2.15);
    EXPECT_TRUE(cam1->active_self());
    EXPECT_FALSE(cam0->active_self());
    EXPECT_TRUE(camera_clip() == "2dCamra1Animation" || camera_clip() == "2dCamra1.2Animation") << camera_clip();
    w.until([&] { return count("lesson") > 0; });
    // The allowance is one and a half frames, because an event can only fall on a frame.
    EXPECT_NEAR(events("lesson")[0]->t - arrived, 5.35, 1.5 / 60.0);
    EXPECT_EQ(main().GO->name(), "panel 0");
    // The destination is put back for its next use.
    EXPECT_FALSE(dest[0]->active_self());
    EXPECT_TRUE(dest[0]->child(0)->active_self());
    EXPECT_FALSE(dest[0]->child(1)->active_self());
    EXPECT_FALSE(seated->active_self());
}

TEST_F(Classroom, ClassAChoosesEitherCameraClipOnEveryVisit) {
    start(1);
    std::set<std::string> seen;
    // Were each visit an even toss, eight visits would show a single clip in about 1 of 128 runs.
    for (int visit = 0; visit < 8; ++visit) {
        next_lessons({0});
        // Calling the arrival directly lets the same classroom be entered again without another
        // errand leading there.
        main().CLs_1st(0);
        w.seconds(2.2);
        seen.insert(camera_clip());
        // Together with the 2.2 seconds above this makes 5.4, just past the panel's 5.35, so a
        // visit is over before the next begins.
        w.seconds(3.2);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"2dCamra1Animation", "2dCamra1.2Animation"}));
}

struct LessonCase {
    int lesson;
    // Kept apart from the lesson number because lessons can share a template: 4 and 9 both open
    // template 4.
    int want_template;
    bool parented;
    const char* sentence;  // nullptr: not announced
    int abcd;              // -1: not written
};
// gtest finds this through the argument's namespace, so it has to stay beside LessonCase for
// failures to show the lesson.
void PrintTo(const LessonCase& c, std::ostream* os) { *os << "lesson " << c.lesson; }

class Lessons : public Classroom, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(Lessons, DispatchCreatesTheRightPanel) {
    const auto& c = GetParam();
    // None of the cases writes 7, so finding it afterwards proves that the preference was left
    // alone.
    prefs().set_int(game::keys::ABCD, 7);
    arrive_in_class_a({c.lesson});
    // Taken before the panel opens; a lesson without a sentence must leave this text as it was.
    const std::string before = tutorial_string();
    w.until([&] { return count("lesson") > 0; });
    const auto* e = events("lesson")[0];
    EXPECT_EQ(e->number("lesson"), c.lesson);
    EXPECT_EQ(e->number("template"), c.want_template);
    GameObject* go = main().GO.get();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "panel " + std::to_string(c.want_template));
    // Panels without a parent must still appear at the panel's position, which the next check
    // requires of both kinds.
    EXPECT_EQ(go->parent(), c.parented ? panel.get() : nullptr);
    EXPECT_NEAR(glm::distance(go->transform().position(), panel->transform().position()), 0.0f, 1e-4f);
    if (c.sentence) {
        EXPECT_EQ(tutorial_string(), c.sentence);
        EXPECT_TRUE(bar->active_self());
    } else {
        EXPECT_EQ(tutorial_string(), before);
    }
    EXPECT_EQ(prefs().get_int(game::keys::ABCD), c.abcd < 0 ? 7 : c.abcd);
}

INSTANTIATE_TEST_SUITE_P(
    Classroom, Lessons,
    ::testing::Values(LessonCase{0, 0, true, nullptr, -1},
                      LessonCase{4, 4, true, "Drag the Similar Characters", 1},
                      LessonCase{9, 4, true, "Match The Animal With The First Letter Of Their Name", 0},
                      LessonCase{10, 10, false, "Color the drawing by scratching it.", -1},
                      LessonCase{14, 14, false, "Enter the correct comibination lock by rotating lock.", -1}));

TEST_F(Classroom, AMissingMiniGameIsNamedAndTheDayGoesOn) {
    // The template is emptied before the arrival, so the gap is met when the panel falls due.
    templates[3] = {};
    arrive_in_class_a({3});
    w.seconds(6);
    EXPECT_EQ(count("lesson"), 0u);
    ASSERT_EQ(count("blocked"), 1u);
    EXPECT_EQ(events("blocked")[0]->text("what"), "lesson 3 (word arranging) has no mini-game yet");
    w.seconds(2);
    ASSERT_EQ(count("complete"), 1u) << "a child is not left waiting in the classroom";
    EXPECT_EQ(events("complete")[0]->text("by"), "MainGameMaganer");
    // The errand is completed more than a second after the report, not in the same moment.
    EXPECT_GT(events("complete")[0]->t, events("blocked")[0]->t + 1.0);
}

TEST_F(Classroom, TheCanteenSetsOutTheMealAndTakesNoLesson) {
    start(3);  // 9, 2, 1
    // The task list is replaced first, then the flag is raised, and the frame after that hands
    // over the canteen errand.
    next_tasks({2});
    main().RUN_THE_GAME = true;
    w.frame();
    // Counted after the hand-over, so that the later comparison covers the canteen visit alone.
    const std::size_t lessons_left = main().class_lesson.size();
    walk_to(2);
    EXPECT_FALSE(dest[2]->get_component<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(dest[2]->child(2)->active_self());
    // By 5.4 seconds a classroom would have opened its panel, so the absence of a lesson below
    // means something.
    w.seconds(5.4);
    EXPECT_EQ(camera_clip(), "2dCamra3foodAnimation");
    EXPECT_TRUE(food->active_self());
    EXPECT_EQ(main().class_lesson.size(), lessons_left);
    EXPECT_EQ(count("lesson"), 0u);
    EXPECT_EQ(count("blocked"), 0u);
}

TEST_F(Classroom, TheLibraryGivesTheNextLesson) {
    start(3);  // the first errand is task 9 with lesson 2
    walk_to(9);
    w.seconds(5.4);
    EXPECT_EQ(camera_clip(), "2dCameraLibraryTV");
    ASSERT_EQ(count("lesson"), 1u);
    EXPECT_EQ(events("lesson")[0]->number("lesson"), 2);
}

TEST_F(Classroom, TheAuditoriumKeepsTheChildTwentySeconds) {
    start(10);  // 0, 7, 9, 6, ...
    next_tasks({6, 1});
    main().RUN_THE_GAME = true;
    w.frame();
    walk_to(6);
    EXPECT_FALSE(player->active_self());
    EXPECT_FALSE(dest[6]->child(0)->active_self());
    EXPECT_TRUE(dest[6]->child(1)->active_self());
    EXPECT_TRUE(clock->active_self());
    EXPECT_EQ(clock->get_component<engine::Animation>()->current(), "Clock_20Animation");
    EXPECT_EQ(camera_clip(), "2dCamraADITORIUMAnimation");
    EXPECT_TRUE(cam1->active_self());
    // Checks at 19.9 and 20.1 seconds enclose the twenty-second stay from both sides.
    w.seconds(19.9);
    EXPECT_EQ(count("complete"), 0u);
    w.seconds(0.2);
    ASSERT_EQ(count("complete"), 1u);
    EXPECT_FALSE(dest[6]->active_self());
    EXPECT_FALSE(clock->active_self());
    EXPECT_TRUE(player->active_self());  // BACK_to_3D of the next errand
    // The next errand is 1, the second entry of the list given above.
    EXPECT_EQ(main().checkPointTriggerIndex, 1);
}

TEST_F(Classroom, PauseHoldsTheOutdoorStay) {
    start(2);  // 1, 7, 9, 10
    next_tasks({7, 10});
    main().RUN_THE_GAME = true;
    w.frame();
    walk_to(7);
    EXPECT_FALSE(arrow_holder->active_self());
    EXPECT_FALSE(dest[7]->get_component<engine::BoxCollider>()->enabled());
    w.seconds(5);
    main().PanelPause_FUN();
    EXPECT_EQ(w->time().time_scale, 0.0f);
    // Thirty seconds would outlast the whole stay if the pause did not stop its clock.
    w.seconds(30);
    EXPECT_EQ(count("complete"), 0u);
    EXPECT_TRUE(clock->active_self());
    main().Resume_FUN();
    // Five seconds before the pause and 14.9 after it make 19.9 of play; the next 0.2 pass the
    // twenty.
    w.seconds(14.9);
    EXPECT_EQ(count("complete"), 0u);
    w.seconds(0.2);
    ASSERT_EQ(count("complete"), 1u);
    EXPECT_TRUE(arrow_holder->active_self());
    EXPECT_FALSE(clock->active_self());
    EXPECT_EQ(main().checkPointTriggerIndex, 10);
}

// A scene built without what the classroom relies on fails loudly where the fault shows: an assert
// with the message in a debug build, the message as an error line in a release build.
struct MisBuiltCase {
    // Used as the gtest case name, so it may hold only letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get what
    // they break as arguments.
    void (*break_scene)(game::MainGameMaganer& m, std::vector<ObjectRef>& destinations);
    const char* message;
};
void PrintTo(const MisBuiltCase& c, std::ostream* os) { *os << c.name; }

// gtest runs suites whose name ends in DeathTest before the others.
class MisBuiltSchoolDeathTest : public SchoolDay, public ::testing::WithParamInterface<MisBuiltCase> {};

TEST_P(MisBuiltSchoolDeathTest, ArrivingInClassIsAProgrammerError) {
    const MisBuiltCase& k = GetParam();
    start(1);
    // The scene is built whole and damaged afterwards, so start() itself meets no fault.
    k.break_scene(main(), dest);
    w.frame();
#ifdef NDEBUG
    // Asserts are compiled out under NDEBUG, so the call returns and the message is looked for in
    // the log.
    main().CLs_1st(game::task::ClassA);
    EXPECT_TRUE(log.contains(std::string("programmer error: ") + k.message, engine::LogLevel::Error));
#else
    // The call runs in a child process, which leaves this one alive. The message is matched as a
    // regular expression against that process's error output.
    EXPECT_DEATH(main().CLs_1st(game::task::ClassA), k.message);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Classroom, MisBuiltSchoolDeathTest,
    ::testing::Values(
        MisBuiltCase{"destination_without_marker_and_seat",
                     [](game::MainGameMaganer& m, std::vector<ObjectRef>& d) {
                         for (int i = 0; i < d[0]->child_count(); ++i) m.world().destroy(d[0]->child(i));
                     },
                     "MainGameMaganer: 'Destination 0' has no child 0"},
        MisBuiltCase{"hud_without_the_joystick",
                     [](game::MainGameMaganer& m, std::vector<ObjectRef>&) { m.Object_3dOFF.pop_back(); },
                     "MainGameMaganer: an array of the scene has no entry 4"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace school_test
