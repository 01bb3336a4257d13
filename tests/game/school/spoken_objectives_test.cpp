// The voice says each errand and lesson in its spoken form as it appears, says it again when asked
// and when a lesson stands still; the popups addressed to parents are not spoken.
#include "game/activity/activity.h"
#include "game/core/voice.h"
#include "tests/game/school/school_fixture.h"

namespace school_test {
namespace {

class Spoken : public SchoolDay {
protected:
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (const auto* e : events("speak")) out.push_back(e->text("text"));
        return out;
    }
    game::PopUpManager* make_popup() {
        auto* root = w->create("PopupCanvas");
        auto* popup = root->add_component<game::PopUpManager>();
        auto* window = w->create("Window", root);
        window->set_active(false);
        popup->popUpCanvas = window;
        popup->popUpHeadingText = w->create("Heading", window)->add_component<engine::Text>();
        popup->popUpMessageText = w->create("Message", window)->add_component<engine::Text>();
        return popup;
    }
    // Into class A and through the camera move: the lesson's panel is up.
    void into_lesson(int lesson) {
        start(1);
        next_lessons({lesson});
        walk_to(game::task::ClassA);
        w.seconds(5.4);
        ASSERT_EQ(count("lesson"), 1u);
    }

    const std::string errand = "Go to class A for your lesson.";
    const std::string cards = "Turn the cards over and find the pairs that match.";
};

TEST_F(Spoken, EachTaskIsSaidInItsSpokenFormAndTheButtonOrTheBarSaysTheCurrentOneAgain) {
    game::PopUpManager* popup = make_popup();
    start(1);
    next_lessons({game::lesson::MemoryCards});
    ASSERT_EQ(said(), std::vector<std::string>{errand});
    EXPECT_EQ(events("speak").back()->text("shown"), "Goto The Class A And Take Class");
    EXPECT_EQ(tutorial_string(), "Goto The Class A And Take Class") << "the bar keeps the design's words";
    main().ViewTutorial();
    EXPECT_EQ(popup->popUpMessageText->text, "Goto The Class A And Take Class");
    main().SayObjectiveAgain();
    walk_to(game::task::ClassA);
    w.seconds(5.4);
    main().ViewTutorial();
    main().SayObjectiveAgain();
    EXPECT_EQ(said(), (std::vector<std::string>{errand, errand, errand, cards, cards, cards}));
}

TEST_F(Spoken, ALessonWithoutASentenceIsSaidWithNothingOnTheBar) {
    into_lesson(game::lesson::Addition);
    EXPECT_EQ(said().back(), "Let's add. Tap the right answer.");
    EXPECT_EQ(events("speak").back()->frame, events("lesson").back()->frame);
    EXPECT_EQ(tutorial_string(), "Goto The Class A And Take Class");
    main().SayObjectiveAgain();
    EXPECT_EQ(said().back(), "Let's add. Tap the right answer.") << "the ? says the lesson, not the errand";
}

// 10 s with no progress says the lesson again and puts its bar back; then at most every 20 s; a move
// starts the quiet time again; the hand-back ends it.
TEST_F(Spoken, AStillLessonIsSaidAgainAtMostEveryTwentySeconds) {
    into_lesson(game::lesson::MemoryCards);
    const auto reminders = [&] {
        std::size_t n = 0;
        for (const std::string& s : said()) n += s == cards;
        return n - 1;
    };
    w.seconds(9.5);
    EXPECT_EQ(reminders(), 0u);
    w.seconds(1.0);
    EXPECT_EQ(reminders(), 1u);
    EXPECT_TRUE(bar->active_self()) << "the bar shows again";
    EXPECT_EQ(tutorial_string(), "Match the Cards.");
    w.seconds(7.5);
    EXPECT_FALSE(bar->active_self());
    w.seconds(11.0);  // 19.5 s after the first
    EXPECT_EQ(reminders(), 1u);
    w.seconds(1.0);
    EXPECT_EQ(reminders(), 2u);

    w.seconds(15.0);
    game::Activity::record_move(w.world(), "MatchingGameManager", "flip", true);
    w.seconds(9.5);  // 24.5 s after the last reminder, 9.5 s after the move
    EXPECT_EQ(reminders(), 2u);
    w.seconds(1.0);
    EXPECT_EQ(reminders(), 3u);

    main().complete("MatchingGameManager");
    w.seconds(40.0);
    EXPECT_EQ(reminders(), 3u) << "nothing after the hand-back";
}

TEST_F(Spoken, AReminderWaitsForAPauseAndForTheVoice) {
    into_lesson(game::lesson::MemoryCards);
    const std::size_t start = said().size();
    w.seconds(5.0);
    main().PanelPause_FUN();
    w.seconds(30.0);
    EXPECT_EQ(said().size(), start) << "game seconds: a pause holds the reminder";
    main().Resume_FUN();
    w.seconds(4.5);
    // Nine words, about four seconds: the reminder comes after them, not over them.
    game::say(w.world(), "One two three four five six seven eight nine.");
    w.seconds(1.0);
    EXPECT_EQ(said().size(), start + 1);
    w.seconds(3.5);
    EXPECT_EQ(said().size(), start + 2);
    EXPECT_EQ(said().back(), cards);
}

TEST_F(Spoken, AMessageIsSaidAndThePopupsForParentsAreNot) {
    game::PopUpManager* popup = make_popup();
    popup->popUpMessageText->text = "This part of the school day is still being made. Let's go on!";
    popup->DisplayPopUp();
    EXPECT_EQ(said(), std::vector<std::string>{"This part of the school day is still being made. Let's go on!"});
    popup->displayApplicationQuitPopup();
    popup->showRatingPopup();
    EXPECT_EQ(said().size(), 1u);
}

TEST_F(Spoken, WithTheVoiceOffNothingIsSaid) {
    // Switched off before start(), because the first errand's sentence is said during the frame
    // that start() runs.
    w->service<game::Voice>().set_on(false);
    start(1);
    EXPECT_TRUE(said().empty());
}

}  // namespace
}  // namespace school_test
