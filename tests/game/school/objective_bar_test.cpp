// The objective bar's announcements, their banner wishes and the objective button.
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

TEST_F(SchoolDay, OverlappingAnnouncementsEachEndOnTheirOwnTimer) {
    start(1);
    next_lessons({4});
    w.seconds(10);
    walk_to(0);                          // the lesson is announced 5.35 s later, at about 15.4 s
    w.seconds(15.5 - w->time().time);
    EXPECT_TRUE(bar->active_self());
    EXPECT_EQ(tutorial_string(), "Drag the Similar Characters");
    w.seconds(18.1 - w->time().time);   // the errand's 18 s are over, the lesson's 7 are not
    EXPECT_FALSE(bar->active_self());
    EXPECT_TRUE(ads->isBannerShowing);
    EXPECT_TRUE(tutorial_button->active_self());
    w.seconds(22.5 - w->time().time);   // the lesson's announcement ends with the banner hidden
    EXPECT_FALSE(ads->isBannerShowing);
    EXPECT_FALSE(bar->active_self());
    EXPECT_TRUE(tutorial_button->active_self());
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

}  // namespace
}  // namespace school_test
