// The objective bar's announcements, their banner wishes and the objective button.
#include "game/school/level_scripts.h"
#include "tests/game/school/school_fixture.h"

namespace school_test {
namespace {

TEST_F(SchoolDay, AnErrandIsAnnouncedForEighteenSecondsThenTheBannerComesBack) {
    start(2);
    EXPECT_TRUE(bar->active_self());
    EXPECT_FALSE(tutorial_button->active_self());
    EXPECT_FALSE(ads->isBannerShowing);
    EXPECT_EQ(tutorial_string(), "Goto The Class B And Take Class");
    w.seconds(17.9);
    EXPECT_TRUE(bar->active_self());
    w.seconds(0.2);
    EXPECT_FALSE(bar->active_self());
    EXPECT_TRUE(tutorial_button->active_self());
    EXPECT_TRUE(ads->isBannerShowing);
}

TEST_F(SchoolDay, ALessonAnnouncedDuringAnErrandsSentenceKeepsTheBarForItsOwnSevenSeconds) {
    start(1);
    next_lessons({4});
    w.seconds(10);
    walk_to(0);                          // the lesson is announced 5.35 s later, at about 15.4 s
    w.seconds(15.5 - w->time().time);
    EXPECT_TRUE(bar->active_self());
    EXPECT_EQ(tutorial_string(), "Drag the Similar Characters");
    w.seconds(18.1 - w->time().time);   // the errand's 18 s are over: the lesson's sentence stays
    EXPECT_TRUE(bar->active_self());
    EXPECT_FALSE(ads->isBannerShowing);
    EXPECT_FALSE(tutorial_button->active_self());
    w.seconds(22.5 - w->time().time);   // the lesson's announcement ends with the banner hidden
    EXPECT_FALSE(ads->isBannerShowing);
    EXPECT_FALSE(bar->active_self());
    EXPECT_TRUE(tutorial_button->active_self());
}

// A quick lesson hands over to the next errand while the lesson's and the errand before's sentences
// still have time to run: neither takes the new errand's bar down or brings the objective button back.
TEST_F(SchoolDay, TheErrandAfterAQuickColouringLessonKeepsItsBarForEighteenSeconds) {
    start(2);
    next_tasks({10});
    next_lessons({game::lesson::ScratchColouring});
    walk_to(1);                          // the colouring lesson is announced about 5.35 s later
    w.seconds(5.5);
    ASSERT_EQ(count("lesson"), 1u);
    w->service<game::HandBack>().hand_back("ColoringGameManager");
    w.frame();
    ASSERT_EQ(events("errand").back()->text("text"), "Go back to the bus!");
    const double announced = w->time().time;
    for (double at : {1.0, 3.0, 10.0, 17.8}) {
        w.seconds(announced + at - w->time().time);
        EXPECT_TRUE(bar->active_self()) << at;
        EXPECT_EQ(tutorial_string(), "Go back to the bus!") << at;
        EXPECT_FALSE(tutorial_button->active_self()) << at;
    }
    EXPECT_EQ(bar->get_component<engine::Text>()->text, "Go back to the bus!");
    w.seconds(announced + 18.1 - w->time().time);
    EXPECT_FALSE(bar->active_self());
    EXPECT_TRUE(tutorial_button->active_self());
    EXPECT_TRUE(ads->isBannerShowing);
}

TEST_F(SchoolDay, TheObjectiveButtonShowsTheLastAnnouncement) {
    auto* popup_root = w->create("PopupCanvas");
    auto* popup = popup_root->add_component<game::PopUpManager>();
    auto* window = w->create("Window", popup_root);
    window->set_active(false);
    popup->popUpCanvas = window;
    popup->popUpHeadingText = w->create("Heading", window)->add_component<engine::Text>();
    popup->popUpMessageText = w->create("Message", window)->add_component<engine::Text>();
    start(1);
    next_lessons({11});
    main().ViewTutorial();
    EXPECT_TRUE(window->active_self());
    EXPECT_EQ(popup->popUpHeadingText->text, "Objective");
    EXPECT_EQ(popup->popUpMessageText->text, "Goto The Class A And Take Class");
    walk_to(0);
    w.seconds(5.4);
    main().ViewTutorial();
    EXPECT_EQ(popup->popUpMessageText->text, "Match the Cards.");
}

// Every level's day, played briskly: each errand's sentence is on the bar for the first 8 s of the
// walk to it, with the objective button away. A classroom's lesson ends a second after it starts,
// so the next errand comes while the sentences before it still have time to run.
class WholeDay : public SchoolDay, public ::testing::WithParamInterface<int> {};

TEST_P(WholeDay, EveryErrandKeepsItsBarOnTheWay) {
    using namespace game::task;
    start(GetParam());
    while (count("level_complete") == 0 && w->time().time < 900) {
        const std::size_t seen = count("errand");
        ASSERT_GT(seen, 0u);
        const int t = static_cast<int>(events("errand").back()->number("task"));
        const std::string words = events("errand").back()->text("text");
        const double announced = w->time().time;
        while (w->time().time < announced + 8 && count("errand") == seen && count("level_complete") == 0) {
            const double since = w->time().time - announced;
            ASSERT_TRUE(bar->active_self()) << "task " << t << ", " << since << " s after it was announced";
            ASSERT_EQ(tutorial_string(), words) << since;
            ASSERT_FALSE(tutorial_button->active_self()) << since;
            w.frame();
        }
        if (count("errand") != seen || count("level_complete") != 0) continue;  // a part still being made
        const std::size_t blocked = count("blocked");
        const auto leave = [&] { player->transform().set_position({-100.0f, 0.0f, -100.0f}); };
        if (t == Bus) {
            walk_to(t);
        } else if (t == ClassA || t == ClassB || t == Canteen || t == Library) {
            walk_to(t);
            w.seconds(6.5);
            leave();
            if (count("blocked") == blocked) main().complete("test");
        } else {
            leave();
            main().complete("test");
        }
        ASSERT_TRUE(w.until([&] { return count("errand") > seen || count("level_complete") > 0; }, 60 * 5));
    }
    EXPECT_EQ(count("level_complete"), 1u);
    EXPECT_EQ(count("errand"), game::level_script(GetParam()).tasks.size());
}

INSTANTIATE_TEST_SUITE_P(SchoolDay, WholeDay, ::testing::Range(1, game::kLevelCount + 1));

}  // namespace
}  // namespace school_test
