// The back key on every screen of the real game: it closes what is on top, and only the menu's main
// panel asks whether to quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ads/offline_ad_network.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/parental_gate.h"
#include "game/ads/pop_up_manager.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "game/menu/main_menu.h"
#include "game/school/main_game_maganer.h"
#include "game/start/scene_list.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// Runs the three real scenes in one test world. The constructor passes through StartUp, a row's
// open step then loads the menu or the school and brings something up, press_back sends one key
// stroke, and the small getters read what is showing afterwards.
struct Game {
    test::TestWorld w;
    // Declared after w because its initialiser uses it; members are built in declaration order.
    engine::OfflineAdNetwork& net = w->service<engine::OfflineAdNetwork>();

    Game() {
        w->service<game::Transcript>();
        // The order of these adds gives the indices used below: 0 is StartUp, 1 the menu, 2 the
        // school.
        w->scenes().add("StartUp", game::build_start_up_scene);
        w->scenes().add("MainMenu", game::build_menu_scene);
        w->scenes().add("SchoolScene", game::build_school_scene);
        auto& prefs = w->service<engine::PreferencesStore>();
        prefs.set_int(game::keys::Start, 1);  // the menu opens on its main panel
        prefs.set_int(game::keys::SelectedLevel, 3);
        w->scenes().load(0);
        w.frame();
        // Set again after the StartUp frame, so the menu loaded next finds 1 whatever that frame
        // stored.
        prefs.set_int(game::keys::Start, 1);
    }

    void open_menu() {
        w->scenes().load(1);
        w.frame();
        settle();
    }
    void open_school() {
        w->service<engine::PreferencesStore>().set_int(game::keys::FromNext, 1);
        w->scenes().load(2);
        w.frames(2);
        settle();
    }
    // Lets a break's ads come and go, so that only what a row opens is on top (game time stands
    // still under a full-screen ad).
    void settle() {
        // Each round gives a pending ad a second to appear and then closes it; several rounds
        // catch one that follows another.
        for (int i = 0; i < 4; ++i) {
            w.seconds(1.0);
            net.close_full_screen();
        }
        w.seconds(0.2);
    }

    // Dereferenced unchecked, so call it only once open_menu has run; school() likewise needs
    // open_school first.
    game::MainMENU& menu() { return *game::MainMENU::instance.get(); }
    game::MainGameMaganer& school() { return *game::MainGameMaganer::find(w.world()); }
    game::AdsInappManager& ads() { return *game::AdsInappManager::instance.get(); }
    bool popup() { return game::PopUpManager::instance->popUpCanvas->active_self(); }
    bool settings() { return w->find("Setting__")->child(0)->active_self(); }
    bool loading_card() { return ads().loadingAdPanel->active_self(); }
    bool gate() {
        game::ParentalGate* g = game::ParentalGate::find(w.world());
        return g && g->is_open();
    }
    // An empty reference counts as not shown, so a false result does not prove that the object
    // exists.
    static bool shown(const engine::Ref<GameObject>& o) { return o && o->active_self(); }

    // The key is down for one frame and up for the next, so a row's check sees the state two
    // frames after the press began.
    void press_back() {
        auto& input = w->service<engine::Input>();
        input.feed_key(engine::Key::Escape, true);
        w.frame();
        input.feed_key(engine::Key::Escape, false);
        w.frame();
    }
};

struct Row {
    const char* name;
    std::function<void(Game&)> open;   // brings the screen up
    std::function<void(Game&)> check;  // after one press of the back key
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace; without
// it a failure would print the row as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
const Row rows[] = {
    {"MenuRootAsksWhetherToQuit", [](Game& g) { g.open_menu(); },
     [](Game& g) {
         EXPECT_TRUE(g.popup());
         EXPECT_EQ(g.w->find("PopupCanvas")->get_component<game::PopUpManager>()->popUpHeadingText->text, "Alert");
     }},
    {"MenuSettingsClose",
     [](Game& g) {
         g.open_menu();
         g.menu().Setting();
     },
     [](Game& g) {
         EXPECT_FALSE(g.settings());
         EXPECT_TRUE(Game::shown(g.menu().BGMENU));
         EXPECT_FALSE(g.popup()) << "the press that closes settings does not also ask to quit";
     }},
    {"LevelListStepsBackToTheCharacterChoice",
     [](Game& g) {
         g.open_menu();
         // Goes straight to the level list, so the step back must open the character choice even
         // though this run never showed it.
         g.menu().GotoLevelSelection();
     },
     [](Game& g) {
         EXPECT_FALSE(Game::shown(g.menu().Select_level));
         EXPECT_TRUE(Game::shown(g.menu().characterSelectionPanel));
         EXPECT_TRUE(Game::shown(g.menu().library));
         EXPECT_FALSE(Game::shown(g.menu().BGMENU));
     }},
    {"CharacterChoiceStepsBackToTheMenu",
     [](Game& g) {
         g.open_menu();
         g.menu().PLAY();
         // PLAY may bring up an ad, which would otherwise take the back press meant for the panel.
         g.settle();
         ASSERT_TRUE(Game::shown(g.menu().characterSelectionPanel));
     },
     [](Game& g) {
         EXPECT_FALSE(Game::shown(g.menu().characterSelectionPanel));
         EXPECT_FALSE(Game::shown(g.menu().library));
         EXPECT_TRUE(Game::shown(g.menu().BGMENU));
         EXPECT_FALSE(g.popup());
     }},
    {"QuitPopupCloses",
     [](Game& g) {
         g.open_menu();
         g.menu().quitButtonPressed();
     },
     [](Game& g) {
         EXPECT_FALSE(g.popup());
         EXPECT_TRUE(Game::shown(g.menu().BGMENU));
         EXPECT_EQ(g.w->scenes().active_index(), 1) << "No, not Yes";
     }},
    {"GateCancels",
     [](Game& g) {
         g.open_menu();
         g.ads().MoreGames();
         ASSERT_TRUE(g.gate());
     },
     [](Game& g) {
         EXPECT_FALSE(g.gate());
         EXPECT_FALSE(g.popup());
         const auto gates = g.w->service<game::Transcript>().all("gate");
         // Fatal, because the next line indexes the first record; exactly one also shows that the
         // cancel was not logged twice.
         ASSERT_EQ(gates.size(), 1u);
         EXPECT_EQ(gates[0]->text("why"), "cancel");
     }},
    {"AdWaitIsGivenUp",
     [](Game& g) {
         g.open_menu();
         ASSERT_TRUE(g.w.until([&] { return g.ads().IsInterstitialReady(); }, 600));
         g.ads().ShowInterstitial();
         // The card is up as soon as the call returns; no frame is stepped, so the press lands
         // during the wait and before the ad.
         ASSERT_TRUE(g.loading_card());
     },
     [](Game& g) {
         EXPECT_FALSE(g.loading_card());
         EXPECT_FALSE(g.popup());
         // The next row has its ad showing 1.2 seconds after the same call, so 2 seconds is long
         // enough for an uncancelled one to appear.
         g.w.seconds(2.0);
         EXPECT_FALSE(g.net.full_screen_showing()) << "no ad comes after a wait given up";
     }},
    {"FullScreenAdCloses",
     [](Game& g) {
         g.open_menu();
         ASSERT_TRUE(g.w.until([&] { return g.ads().IsInterstitialReady(); }, 600));
         g.ads().ShowInterstitial();
         // Lets the wait run out, so the press meets the ad itself and not the loading card.
         g.w.seconds(1.2);
         ASSERT_TRUE(g.net.full_screen_showing());
     },
     [](Game& g) {
         EXPECT_FALSE(g.net.full_screen_showing());
         EXPECT_FALSE(g.popup()) << "nothing opens behind the ad";
         EXPECT_TRUE(Game::shown(g.menu().BGMENU));
     }},
    {"SchoolPauses", [](Game& g) { g.open_school(); },
     [](Game& g) {
         EXPECT_TRUE(Game::shown(g.school().PanelPause));
         EXPECT_EQ(g.w->time().time_scale, 0.0f);
     }},
    {"PausePanelResumes",
     [](Game& g) {
         g.open_school();
         g.school().PanelPause_FUN();
         // Clears any ad that came with the pause, leaving the panel on top for the press.
         g.settle();
     },
     [](Game& g) {
         EXPECT_FALSE(Game::shown(g.school().PanelPause));
         EXPECT_EQ(g.w->time().time_scale, 1.0f);
     }},
    {"InGameSettingsCloseOverThePausePanel",
     [](Game& g) {
         g.open_school();
         g.school().PanelPause_FUN();
         g.settle();
         g.school().Setting();
     },
     [](Game& g) {
         EXPECT_FALSE(g.settings());
         EXPECT_TRUE(Game::shown(g.school().PanelPause)) << "one step back: settings only";
     }},
    {"SchoolPopupCloses",
     [](Game& g) {
         g.open_school();
         game::PopUpManager::instance->DisplayPopUp();
     },
     [](Game& g) {
         EXPECT_FALSE(g.popup());
         // The press must be used up by the popup; if it also reached the school, the game would
         // pause.
         EXPECT_FALSE(Game::shown(g.school().PanelPause));
     }},
};

class BackKey : public ::testing::TestWithParam<Row> {};

TEST_P(BackKey, ClosesWhatIsOnTop) {
    Game g;
    GetParam().open(g);
    // A failed ASSERT inside open returns only from that lambda, so the test has to stop here
    // itself or it would press back on the wrong screen.
    if (HasFatalFailure()) return;
    g.press_back();
    GetParam().check(g);
}

// The last argument names each case after its row, as in
// EveryScreen/BackKey.ClosesWhatIsOnTop/GateCancels, instead of by index.
INSTANTIATE_TEST_SUITE_P(EveryScreen, BackKey, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& i) { return std::string(i.param.name); });

}  // namespace
