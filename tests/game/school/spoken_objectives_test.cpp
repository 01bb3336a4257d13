// The sentences of the objective bar and of the popups are said as they appear.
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
};

TEST_F(Spoken, ErrandAndLessonSentencesAreSaidAsTheyAppearAndTheObjectiveButtonSaysTheLastAgainButNotTheParentsQuestions) {
    game::PopUpManager* popup = make_popup();
    start(1);
    next_lessons({11});
    EXPECT_EQ(said(), std::vector<std::string>{"Goto The Class A And Take Class"});
    main().ViewTutorial();
    walk_to(0);
    w.seconds(5.4);
    EXPECT_EQ(said().back(), "Match the Cards.");
    main().ViewTutorial();
    EXPECT_EQ(said().back(), "Match the Cards.");
    // The quit and rating questions are for the parent: they are not said.
    const std::size_t before = said().size();
    popup->displayApplicationQuitPopup();
    popup->showRatingPopup();
    w.seconds(1.0);
    EXPECT_EQ(said().size(), before);
}

TEST_F(Spoken, WithTheVoiceOffNothingIsSaid) {
    w->service<game::Voice>().set_on(false);
    start(1);
    EXPECT_TRUE(said().empty());
}

}  // namespace
}  // namespace school_test
