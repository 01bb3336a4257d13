#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/pop_up_manager.h"
#include "game/ads/popup_canvas.h"
#include "game/core/transcript.h"
#include "tests/support/test_world.h"

namespace {

using game::PopUpManager;

// The world comes first because the transcript reference is initialised from it. The plain
// pointers are filled in by SetUp and refer to objects that live in that world.
struct PopupFixture : ::testing::Test {
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    game::AdsInappManager* ads = nullptr;
    PopUpManager* popup = nullptr;
    bool exit_scene_built = false;

    void SetUp() override {
        // Set before the canvas is created, since the button heights are later measured in pixels
        // of this 720-line screen.
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        // Building this scene only raises a flag, so a test can tell whether quitting got that
        // far.
        w->scenes().add_named("ExitScene", [this](engine::World&) { exit_scene_built = true; });
        ads = w->create("AdsInappManager")->add_component<game::AdsInappManager>();
        popup = game::create_popup_canvas(w.world());
        ASSERT_NE(popup, nullptr);
        w.frame();
    }

    bool open() const { return popup->popUpCanvas->active_self(); }
    // Labels of the buttons a tap can reach now.
    std::set<std::string> buttons() {
        // A set, so that tests compare labels without depending on the order of the buttons.
        std::set<std::string> out;
        for (const auto& b : engine::find_buttons(w.world()))
            if (b.reachable) out.insert(b.label);
        return out;
    }
    // The reachable check picks the right button when a label occurs twice: the quit and the
    // rating popup both have a "Yes". A missing button is reported as a failure, but the test goes
    // on.
    void tap(const std::string& label) {
        for (const auto& b : engine::find_buttons(w.world()))
            if (b.label == label && b.reachable) {
                w->service<engine::Input>().tap(b.center);
                w.frames(2);  // press, then release
                return;
            }
        ADD_FAILURE() << "no button " << label;
    }
};

// Being hidden concerns popUpCanvas only. The object that carries the manager can still be found
// by name while the popup is closed.
TEST_F(PopupFixture, StartsHiddenAndFoundByNameAndType) {
    EXPECT_FALSE(open());
    EXPECT_TRUE(buttons().empty());
    EXPECT_EQ(w->find("PopupCanvas"), &popup->game_object());
    EXPECT_EQ(w->find_object_of_type<PopUpManager>(), popup);
}

// One kind of popup: the call that shows it, and the buttons and texts expected afterwards.
struct Kind {
    const char* name;
    std::function<void(PopUpManager&)> show;
    std::set<std::string> buttons;
    std::string heading, message;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

struct PopupKinds : PopupFixture, ::testing::WithParamInterface<Kind> {};

TEST_P(PopupKinds, ShowsItsButtonsAndTextsAndTheMrec) {
    // Both texts are filled in before the call. The plain message must leave them alone, while the
    // quit and rating popups must replace them, so one setup tests both behaviours.
    popup->popUpHeadingText->text = "Go to class A";
    popup->popUpMessageText->text = "Walk to the red door";
    GetParam().show(*popup);
    EXPECT_TRUE(open());
    EXPECT_EQ(buttons(), GetParam().buttons);
    EXPECT_EQ(popup->popUpHeadingText->text, GetParam().heading);
    EXPECT_EQ(popup->popUpMessageText->text, GetParam().message);
    // The flag shows the manager's state and the last "ad" event shows the call that was made, so
    // a flag changed without a call would be noticed.
    EXPECT_TRUE(ads->isMRECShowing);
    EXPECT_EQ(transcript.all("ad").back()->text("call"), "ShowMREC");
    for (const auto& b : engine::find_buttons(w.world()))
        EXPECT_GE(b.screen_rect.height(), 48.0f) << b.label << ": big enough for small fingers at 720p";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupKinds,
    ::testing::Values(Kind{"plain_message", std::mem_fn(&PopUpManager::DisplayPopUp), {"OK"}, "Go to class A", "Walk to the red door"},
                      Kind{"quit", std::mem_fn(&PopUpManager::displayApplicationQuitPopup), {"Yes", "No"}, "Alert",
                           "Are you sure you want to quit this game?"},
                      Kind{"rating", std::mem_fn(&PopUpManager::showRatingPopup), {"Yes", "Later", "Never"}, "RATE THIS GAME",
                           "How do you like this game? Help others by rating it on the AppStore"}),
    [](const auto& info) { return std::string(info.param.name); });

// The popup is not closed between the calls, so each kind has to put away the buttons of the one
// before it. Whoever shows a plain message after another kind must set the texts first.
TEST_F(PopupFixture, AnotherKindSwitchesInPlace) {
    popup->displayApplicationQuitPopup();
    popup->showRatingPopup();
    EXPECT_EQ(buttons(), (std::set<std::string>{"Yes", "Later", "Never"}));
    popup->DisplayPopUp();
    EXPECT_EQ(buttons(), (std::set<std::string>{"OK"}));
    EXPECT_EQ(popup->popUpHeadingText->text, "RATE THIS GAME") << "a plain message keeps the texts as they are";
}

// A button that closes a popup, with the call that brings that popup up.
struct Close {
    const char* name;
    std::function<void(PopUpManager&)> show;
    const char* button;
};
void PrintTo(const Close& c, std::ostream* os) { *os << c.name; }

struct PopupCloses : PopupFixture, ::testing::WithParamInterface<Close> {};

// Each button is tapped on screen, which also tests that it is wired to its handler.
TEST_P(PopupCloses, TappingAClosingButtonHidesThePopupAndTheMrec) {
    GetParam().show(*popup);
    tap(GetParam().button);
    EXPECT_FALSE(open());
    EXPECT_TRUE(buttons().empty());
    EXPECT_FALSE(ads->isMRECShowing);
    EXPECT_EQ(transcript.all("ad").back()->text("call"), "HideMREC");
}

INSTANTIATE_TEST_SUITE_P(Buttons, PopupCloses,
                         ::testing::Values(Close{"ok", std::mem_fn(&PopUpManager::DisplayPopUp), "OK"},
                                           Close{"quit_yes", std::mem_fn(&PopUpManager::displayApplicationQuitPopup), "Yes"},
                                           Close{"quit_no", std::mem_fn(&PopUpManager::displayApplicationQuitPopup), "No"},
                                           Close{"rate_yes", std::mem_fn(&PopUpManager::showRatingPopup), "Yes"},
                                           Close{"rate_later", std::mem_fn(&PopUpManager::showRatingPopup), "Later"},
                                           Close{"rate_never", std::mem_fn(&PopUpManager::showRatingPopup), "Never"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rating popup goes first because the flag stays set once the exit scene is built; in the
// other order its "Yes" could not be checked.
TEST_F(PopupFixture, QuitYesLoadsTheExitSceneOthersDoNot) {
    popup->showRatingPopup();
    tap("Yes");
    // Gives a requested scene change a frame to happen before the flag is read.
    w.frame();
    EXPECT_FALSE(exit_scene_built) << "rating Yes opens nothing";
    popup->displayApplicationQuitPopup();
    tap("Yes");
    w.frame();
    EXPECT_TRUE(exit_scene_built);
    EXPECT_EQ(w->scenes().active_name(), "ExitScene");
    EXPECT_EQ(w->find("PopupCanvas"), &popup->game_object()) << "the popup survives the scene change";
}

TEST_F(PopupFixture, NeverRateIsWrittenAndFlushedAtOnce) {
    auto& prefs = w->service<engine::PreferencesStore>();
    popup->showRatingPopup();
    popup->RatingLaterPressed();
    EXPECT_FALSE(prefs.has_key("NeverRate"));
    popup->showRatingPopup();
    // Taken after the popup is shown again, so the difference of one belongs to the Never button
    // alone. The transcript's total of one also rules out a flush by the Later button.
    const int flushes = prefs.flush_count();
    popup->RatingNeverPressed();
    EXPECT_EQ(prefs.get_int("NeverRate"), 1);
    EXPECT_EQ(prefs.flush_count(), flushes + 1);
    EXPECT_EQ(transcript.count("flush"), 1u);
}

// The colour is changed while the popup is open, so the white at the end can only come from
// OKPressed: (1, 0.2, 0.2, 0.5) becomes (1, 1, 1, 1).
TEST_F(PopupFixture, OkResetsTheFirstChildsColourToOpaqueWhite) {
    auto* backdrop = popup->game_object().child(0)->get_component<engine::Graphic>();
    ASSERT_NE(backdrop, nullptr);
    popup->DisplayPopUp();
    backdrop->colour = glm::vec4(1.0f, 0.2f, 0.2f, 0.5f);
    popup->OKPressed();
    EXPECT_EQ(backdrop->colour, glm::vec4(1.0f));
}

// Showing and closing a popup both involve the banner, so both are run with the manager gone. The
// ads pointer must not be used after the first line.
TEST_F(PopupFixture, WorksWithoutAnAdManager) {
    w->destroy_immediate(&ads->game_object());
    popup->displayApplicationQuitPopup();
    popup->OKPressed();
    EXPECT_FALSE(open());
}

// Creating a second canvas returns null and must leave the first in charge. Showing a message at
// the end proves that the first still works and was not merely found.
TEST_F(PopupFixture, SecondPopupRemovesItself) {
    EXPECT_EQ(game::create_popup_canvas(w.world()), nullptr);
    w.frame();
    EXPECT_EQ(PopUpManager::instance.get(), popup);
    EXPECT_EQ(w->find("PopupCanvas"), &popup->game_object());
    popup->DisplayPopUp();
    EXPECT_EQ(buttons(), (std::set<std::string>{"OK"}));
}

}  // namespace
