/*
 * Runs the built menu scene in simulated time and checks what a player would meet: active panels,
 * stored preferences, bar fill, tile geometry, and the ad requests, cues and spoken lines recorded
 * in the transcript. A test usually sets preferences and screen size first, loads the start-up
 * scene and then the menu, calls a menu handler or feeds a tap, and lets frames pass before
 * checking. The level list is worked out from the stored "LevelLock" when it opens or when
 * CheckLocking runs, so a test may still change that value after the scene has loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/offline_ad_network.h"
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "engine/ui/accessible.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/ads/pop_up_manager.h"
#include "game/ads/rating.h"
#include "game/core/child_model.h"
#include "game/menu/main_menu.h"
#include "game/menu/shine_effect.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using engine::GameObject;

class Menu : public menu_test::Run {
protected:
    // Valid only once scene 1 has been loaded and had a frame; before that there is no instance to
    // dereference.
    game::MainMENU& menu() { return *game::MainMENU::instance; }

    // The main panel at once, as after the first opening of the run.
    void open_main_panel() {
        // The order of these steps matters. Creating the settings object in scene 0 writes "start"
        // as 0, so the 1 has to be written after that frame and before the menu loads. Set any
        // earlier it would be overwritten, and the menu would run its start-up bar instead of
        // showing the panel.
        w->scenes().load(0);
        w.frame();
        prefs().set_int("start", 1);  // over the start-up scene's 0
        w->scenes().load(1);
        w.frame();
        // A failed ASSERT leaves only this helper, not the test that called it, so a test that
        // goes wrong here reports later failures too.
        ASSERT_TRUE(menu().BGMENU->active_self());
    }

    // The wait is just past the three seconds of loading that PLAY starts. Needs the main panel
    // open first.
    void to_character_selection() {
        menu().PLAY();
        w.seconds(3.1);
        ASSERT_TRUE(menu().characterSelectionPanel->active_self());
    }
};

// Nothing is stored beforehand, and open_menu leaves "start" at the 0 written by scene 0, which is
// what sends the menu through the start-up bar.
TEST_F(Menu, FreshInstallRunsTheStartUpBarThenShowsTheMainPanel) {
    open_menu();
    game::MainMENU& m = menu();
    EXPECT_EQ(prefs().get_int("start"), 1);
    EXPECT_EQ(prefs().get_int("StartValue"), 1);
    EXPECT_FLOAT_EQ(prefs().get_float("SoundVol"), 1.0f);
    EXPECT_FLOAT_EQ(prefs().get_float("MusicVol"), 1.0f);
    EXPECT_TRUE(m.loading->active_self());
    EXPECT_FALSE(m.BGMENU->active_self());
    auto calls = ad_calls();
    // The size is asserted before indexing, because size() - 2 on a shorter list would wrap round
    // to a huge index. Only the last two requests are compared, so earlier ones do not matter.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "ShowBanner");
    EXPECT_EQ(calls.back(), "HideMREC");

    // 0.4 a second up to half, 0.16 after: half at 1.25 s, full 3.125 s later.
    w.seconds(1.25);
    EXPECT_NEAR(m.LOginbAR->fill_amount(), 0.5f, 0.02f);
    // By now 4.25 s have passed and the fill is about 0.5 + 3.0 * 0.16 = 0.98. The bar is full at
    // 1.25 + 3.125 = 4.375 s, so the next 0.3 s carries the test past the end.
    w.seconds(3.0);
    EXPECT_TRUE(m.loading->active_self()) << "not full yet";
    EXPECT_FALSE(m.BGMENU->active_self());
    w.seconds(0.3);
    EXPECT_FALSE(m.loading->active_self());
    EXPECT_TRUE(m.BGMENU->active_self());
    EXPECT_FALSE(m.loodingStartCHK);
    EXPECT_FLOAT_EQ(m.LOginbAR->fill_amount(), 0.0f);
}

TEST_F(Menu, LaterStartsShowTheMainPanelAtOnceAndKeepTheVolumes) {
    // With "StartValue" at 1 the menu must not write its first-run volumes of 1.0, so the two
    // values below should come through unchanged.
    prefs().set_int("StartValue", 1);
    prefs().set_float("SoundVol", 0.3f);
    prefs().set_float("MusicVol", 0.6f);
    open_main_panel();
    EXPECT_FALSE(menu().loading->active_self());
    EXPECT_FALSE(menu().loodingStartCHK);
    EXPECT_FLOAT_EQ(prefs().get_float("SoundVol"), 0.3f);
    EXPECT_FLOAT_EQ(prefs().get_float("MusicVol"), 0.6f);
}

TEST_F(Menu, PlayOpensTheCharacterSelectionAfterThreeSecondsOfLoading) {
    prefs().set_int("SelectedPlayer", 2);
    open_main_panel();
    game::MainMENU& m = menu();
    // Opening the menu makes ad requests of its own, so the ones caused by PLAY are counted from
    // here.
    const std::size_t ads_before = ad_calls().size();
    m.PLAY();
    EXPECT_EQ(cues().back(), "buttonplay_fun");
    // The two checks bracket the middle of the wait: no request at 1.4 s, both at 1.6 s. The last
    // step reaches 3.1 s, just after the loading ends.
    w.seconds(1.4);
    EXPECT_TRUE(m.loading->active_self());
    EXPECT_EQ(ad_calls().size(), ads_before);
    w.seconds(0.2);
    auto calls = ad_calls();
    ASSERT_EQ(calls.size(), ads_before + 2);
    EXPECT_EQ(calls[ads_before], "ShowMREC");
    EXPECT_EQ(calls[ads_before + 1], "ShowInterstitial");
    EXPECT_FALSE(m.library->active_self());
    w.seconds(1.5);
    EXPECT_EQ(ad_calls().back(), "HideMREC");
    EXPECT_FALSE(m.BGMENU->active_self());
    EXPECT_FALSE(m.loading->active_self());
    EXPECT_TRUE(m.library->active_self());
    EXPECT_TRUE(m.selectButton->active_self());
    EXPECT_EQ(m.characterIndex, 2);
    // Exactly one character may be active, the one whose index was stored.
    for (std::size_t i = 0; i < m.characters.size(); ++i) EXPECT_EQ(m.characters[i]->active_self(), i == 2) << i;
}

TEST_F(Menu, CarouselWrapsBothWaysAndTheChoiceIsStoredOnTheWayToTheLevels) {
    open_main_panel();
    to_character_selection();
    game::MainMENU& m = menu();
    const int last = static_cast<int>(m.characters.size()) - 1;
    ASSERT_GE(last, 3);
    // Starting from index 0, one step back wraps to the last character, one step on wraps to 0
    // again, and a further step gives 1, which is the value expected in "SelectedPlayer" below.
    m.PreviousCharacter();
    EXPECT_EQ(m.characterIndex, last);
    EXPECT_TRUE(m.characters.back()->active_self());
    EXPECT_FALSE(m.characters.front()->active_self());
    m.NextCharacter();
    EXPECT_EQ(m.characterIndex, 0);
    m.NextCharacter();
    // Seeded with 1 so that the 0 read afterwards shows the key was really written, not merely
    // absent.
    prefs().set_int("FromNext", 1);
    m.GotoLevelSelection();
    EXPECT_EQ(prefs().get_int("SelectedPlayer"), 1);
    EXPECT_EQ(prefs().get_int("FromNext"), 0);
    EXPECT_TRUE(m.Select_level->active_self());
    EXPECT_FALSE(m.library->active_self());
    EXPECT_FALSE(m.characterSelectionPanel->active_self());
}

// The menu speaks what it shows: the carousel's title and the friend's name on its plate, the
// number of a level tapped (from the button's label), and the settings panel's words.
TEST_F(Menu, TheFriendsNameTheLevelsNumberAndTheSettingsAreSaid) {
    // Gathers every line spoken so far, in order. The checks look at the last one, so each must
    // come straight after the action it belongs to.
    const auto said = [&] {
        std::vector<std::string> out;
        for (const auto* e : transcript->all("speak")) out.push_back(e->text("text"));
        return out;
    };
    prefs().set_int("LevelLock", 20);  // every level open, so each tap chooses
    open_main_panel();
    to_character_selection();
    game::MainMENU& m = menu();
    // The names are read from the game's own table, so renaming a character does not break the
    // test.
    const std::string first = game::character_looks()[0].name, second = game::character_looks()[1].name;
    EXPECT_EQ(m.characterName->get_component<engine::Text>()->text, first);
    ASSERT_FALSE(said().empty());
    EXPECT_EQ(said().back(), "Choose your friend. " + first + ".");
    m.NextCharacter();
    EXPECT_EQ(m.characterName->get_component<engine::Text>()->text, second);
    EXPECT_EQ(said().back(), second + ".");
    m.GotoLevelSelection();
    // Levels are passed as numbers from 1, not as button indices. The cases include both ends of
    // the list, 1 and 20.
    for (const auto& [level, words] : {std::pair{3, "Level three."}, std::pair{1, "Level one."},
                                       std::pair{20, "Level twenty."}}) {
        m.LEVEL_SELECTion(level);
        EXPECT_EQ(said().back(), words);
    }
    m.Setting();
    w.frame();
    EXPECT_EQ(said().back(), "Settings. Music, sounds, voice or privacy policy.");
}

// An index from an old or damaged save must not be used on the characters list. The menu falls
// back to index 0 and leaves an error in the log, which the fixture captures.
TEST_F(Menu, AStoredCharacterOutOfRangeShowsTheFirstWithAnError) {
    prefs().set_int("SelectedPlayer", 99);
    open_main_panel();
    to_character_selection();
    EXPECT_EQ(menu().characterIndex, 0);
    EXPECT_TRUE(menu().characters.front()->active_self());
    EXPECT_TRUE(log.contains("no character 99", engine::LogLevel::Error));
}

// One stored "LevelLock" and the list it must produce: how many buttons from the start are open,
// and the zero-based index of the one that shines. With {1, 2, 1} one level is done, levels 1 and
// 2 are open, and the button at index 1, level 2, shines.
struct LockCase {
    int level_lock;
    int open;
    int shining;  // -1: none
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as LockCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << "LevelLock " << c.level_lock; }

class LevelLocks : public Menu, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocks, OpenButtonsAndTheNewestShines) {
    const LockCase c = GetParam();
    prefs().set_int("LevelLock", c.level_lock);
    open_main_panel();
    game::MainMENU& m = menu();
    // A shine left over from an earlier visit must go off.
    m.levelButtons[5]->get_component<game::ShineEffect>()->set_enabled(true);
    // Index 5 is the shining button in none of the cases, so the loop's check at i == 5 shows that
    // opening the list switched the old shine off.
    m.GotoLevelSelection();
    ASSERT_EQ(m.levelButtons.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        GameObject* b = m.levelButtons[static_cast<std::size_t>(i)].get();
        const bool open = i < c.open;
        // Locked buttons stay interactable because a tap on one is answered with a shake and a
        // hint. Whether a level is open is told by the Accessible flag and the sprite instead.
        EXPECT_TRUE(b->get_component<engine::Button>()->interactable) << i << ": a locked level still answers a tap";
        EXPECT_EQ(b->get_component<engine::Accessible>()->enabled, open) << i;
        EXPECT_EQ(b->get_component<engine::Image>()->sprite, open ? m.Unlock_button : m.lock_button) << i;
        EXPECT_EQ(b->child(0)->active_self(), open) << i;
        EXPECT_EQ(b->get_component<game::ShineEffect>()->enabled(), i == c.shining) << i;
        // The number is checked on locked buttons too: the label is only hidden there, and its
        // text is still set.
        EXPECT_EQ(b->child(0)->get_component<engine::Text>()->text, std::to_string(i + 1));
        // A star marks the levels done, not the one still to play.
        EXPECT_EQ(b->child(0)->find_child("Picture")->active_self(), i < c.level_lock) << i;
    }
    // The guard is needed because -1 cast to size_t would index far outside the list.
    if (c.shining >= 0) {
        const glm::vec3 before = m.levelButtons[static_cast<std::size_t>(c.shining)]->transform().local_scale();
        // The shine changes the button's scale over time, so growth is measured against the scale
        // at the start of the wait.
        w.seconds(0.6);
        EXPECT_GT(m.levelButtons[static_cast<std::size_t>(c.shining)]->transform().local_scale().x, before.x + 0.01f);
    }
}

// The open count is level_lock + 1, capped at the twenty buttons. At 19 the last level is open and
// shines at index 19; at 20 all are done, the count stays at 20 and nothing is left to shine.
INSTANTIATE_TEST_SUITE_P(Menu, LevelLocks,
                         ::testing::Values(LockCase{0, 1, 0}, LockCase{1, 2, 1}, LockCase{19, 20, 19},
                                           LockCase{20, 20, -1}));

TEST_F(Menu, TappingALockedLevelShakesItsLockAndSaysWhichLevelToFinish) {
    // One level done leaves levels 1 and 2 open, so level 5 is locked and the level named in the
    // hint is 1 + 1 = 2.
    prefs().set_int("LevelLock", 1);
    prefs().set_int("selected_level", 2);
    open_main_panel();
    game::MainMENU& m = menu();
    m.GotoLevelSelection();
    GameObject* locked = m.levelButtons[4].get();
    // The tap goes through the button's own on_click, so this also covers the wiring from the
    // button at index 4 to level 5.
    m.levelButtons[4]->get_component<engine::Button>()->on_click.invoke();  // level 5
    EXPECT_EQ(prefs().get_int("selected_level"), 2) << "a locked level is not chosen";
    EXPECT_FALSE(m.StartGamebtn->active_self());
    EXPECT_EQ(m.levelTitle->text, "Finish level 2 first");
    ASSERT_FALSE(transcript->all("speak").empty());
    EXPECT_EQ(transcript->all("speak").back()->text("text"), "Finish level 2 first.");
    // The lock swings, so a single sample could catch it passing through zero. The largest tilt
    // over thirty frames is kept instead.
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        w.frame();
        widest = std::max(widest, std::abs(locked->transform().local_euler_angles().z));
    }
    EXPECT_GT(widest, 5.0f) << "the lock shakes";
    w.seconds(0.5);
    EXPECT_NEAR(locked->transform().local_euler_angles().z, 0.0f, 1e-3f) << "and comes to rest";
    // The hint in the title is temporary: once this longer wait is over, the usual prompt must be
    // back.
    w.seconds(2.0);
    EXPECT_EQ(m.levelTitle->text, "Choose a level");

    m.levelButtons[1]->get_component<engine::Button>()->on_click.invoke();  // level 2 is open
    EXPECT_EQ(prefs().get_int("selected_level"), 2);
    EXPECT_TRUE(m.StartGamebtn->active_self());
}

TEST_F(Menu, ShineOffPutsTheButtonBackAsItWas) {
    open_main_panel();
    game::MainMENU& m = menu();
    m.GotoLevelSelection();
    GameObject* b = m.levelButtons[0].get();
    w.seconds(0.5);
    // Makes sure the shine has already changed the scale; otherwise the checks below would pass
    // with nothing to undo.
    ASSERT_NE(b->transform().local_scale().x, 1.0f);
    prefs().set_int("LevelLock", 1);
    // Raising "LevelLock" to 1 moves the shine from index 0 to index 1. Button 0 must have its
    // exact scale and colour back as soon as CheckLocking returns, as no frame runs in between.
    m.CheckLocking();
    EXPECT_EQ(b->transform().local_scale(), glm::vec3(1.0f));
    EXPECT_EQ(b->get_component<engine::Image>()->colour, glm::vec4(1.0f));
}

TEST_F(Menu, ChoosingALevelStoresItFlushedAndShowsStart) {
    // With 19 levels done all twenty are open, so level 7 can be chosen.
    prefs().set_int("LevelLock", 19);
    open_main_panel();
    game::MainMENU& m = menu();
    m.GotoLevelSelection();
    EXPECT_FALSE(m.StartGamebtn->active_self());
    // Counted just before the tap, so that exactly one flush must come from choosing the level.
    const std::size_t flushes = transcript->count("flush");
    m.LEVEL_SELECTion(7);
    EXPECT_EQ(prefs().get_int("selected_level"), 7);
    EXPECT_EQ(transcript->count("flush"), flushes + 1);
    EXPECT_EQ(cues().back(), "smallBTNS_fun");
    EXPECT_TRUE(m.StartGamebtn->active_self());
}

TEST_F(Menu, ScrollArrowsFollowTheListEnds) {
    open_main_panel();
    game::MainMENU& m = menu();
    m.GotoLevelSelection();
    auto* bar = m.ScrollbarSelect_level->get_component<engine::Scrollbar>();
    GameObject* arrows = m.ScrollbarSelect_level_arrow.get();
    // A scrollbar value and the hints it must give: "on" is child 0, towards the end at 1, and
    // "back" is child 1, towards the start at 0. Values very near an end count as that end, so
    // 0.995 hides "on" just as 1.0 does.
    struct Step {
        float v;
        bool on, back;
    };
    // Each hint shows while the list can go its way.
    for (const Step s : {Step{1.0f, false, true}, Step{0.5f, true, true}, Step{0.995f, false, true},
                         Step{0.005f, true, false}, Step{0.0f, true, false}}) {
        // No frame runs before the checks: the hints have to follow the value change at once.
        bar->set_value(s.v);
        EXPECT_EQ(arrows->child(0)->active_self(), s.on) << s.v;
        EXPECT_EQ(arrows->child(1)->active_self(), s.back) << s.v;
    }
}

TEST_F(Menu, TappingTheScrollHintsPagesTheList) {
    w->service<engine::Screen>().size = {1280.0f, 720.0f};
    open_main_panel();
    game::MainMENU& m = menu();
    m.GotoLevelSelection();
    w.frame();
    auto* bar = m.ScrollbarSelect_level->get_component<engine::Scrollbar>();
    GameObject* arrows = m.ScrollbarSelect_level_arrow.get();
    // Feeds a real pointer tap at the centre of the object, so the hint's position and hit testing
    // are covered as well as its handler. The input takes effect only as frames run.
    auto tap = [&](GameObject& o) {
        input().tap(o.get_component<engine::RectTransform>()->screen_rect().center());
        w.frames(2);
    };
    const GameObject* last = m.levelButtons.back().get();
    // The last level tile stands for the end of the list. The 1280 is the screen width set at the
    // top of the test, and the two must change together.
    auto last_on_screen = [&] {
        const engine::Rect r = last->get_component<engine::RectTransform>()->screen_rect();
        return r.min.x >= 0.0f && r.max().x <= 1280.0f;
    };
    ASSERT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_FALSE(last_on_screen());

    tap(*arrows->child(0));
    EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "less than a page is left: to the end";
    EXPECT_TRUE(last_on_screen());
    EXPECT_FALSE(arrows->child(0)->active_self());
    ASSERT_TRUE(arrows->child(1)->active_self());
    EXPECT_EQ(cues().back(), "smallBTNS_fun");

    tap(*arrows->child(1));
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(arrows->child(0)->active_self());
    EXPECT_FALSE(arrows->child(1)->active_self());
}

// Wide, old and tall screens: every tile the list shows is whole on screen and clear of the page
// buttons, on every page and after a drag let go between columns; paging shows all twenty.
class LevelListOnScreen : public Menu, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(LevelListOnScreen, ShowsOnlyWholeTilesClearOfThePageButtons) {
    const glm::vec2 screen = GetParam();
    w->service<engine::Screen>().size = screen;
    prefs().set_int("LevelLock", 20);
    open_main_panel();
    game::MainMENU& m = menu();
    m.GotoLevelSelection();
    w.frames(2);
    GameObject* arrows = m.ScrollbarSelect_level_arrow.get();
    auto rect = [](const GameObject& o) { return o.get_component<engine::RectTransform>()->screen_rect(); };
    auto inside = [&](const engine::Rect& r) {
        return r.min.x >= 0.0f && r.min.y >= 0.0f && r.max().x <= screen.x && r.max().y <= screen.y;
    };
    // Kept across all calls of check, so that after the last page it tells whether each level was
    // shown at least once.
    std::vector<bool> seen(20, false);
    // Checks the list as it stands now. It can be called after any scroll, since it reads the
    // rectangles afresh each time.
    auto check = [&](const std::string& where) {
        int shown = 0;
        for (std::size_t i = 0; i < m.levelButtons.size(); ++i) {
            const GameObject& b = *m.levelButtons[i];
            // A tile can be active yet invisible through a canvas group with zero alpha. Such
            // tiles are skipped, as only what the player sees has to be whole and clear of the
            // hints.
            if (!b.active_in_hierarchy() || engine::CanvasGroup::effective(b).alpha <= 0.0f) continue;
            ++shown;
            seen[i] = true;
            EXPECT_TRUE(inside(rect(b))) << where << ": level " << i + 1;
            for (int k = 0; k < 2; ++k) {
                if (arrows->child(k)->active_in_hierarchy()) {
                    EXPECT_FALSE(rect(*arrows->child(k)).overlaps(rect(b))) << where << ": level " << i + 1;
                }
            }
        }
        // Guards against a pass with nothing shown, since the loop above would then have checked
        // no tile at all.
        EXPECT_GE(shown, 6) << where;
        for (int k = 0; k < 2; ++k) {
            if (arrows->child(k)->active_in_hierarchy()) {
                EXPECT_TRUE(inside(rect(*arrows->child(k)))) << where;
            }
        }
        EXPECT_TRUE(inside(rect(*m.Select_level->find_child("BackButton")))) << where;
    };
    check("first page");
    // Pages on until the forward hint disappears at the end of the list. The bound of 12 keeps the
    // test from running for ever if that hint should stay.
    for (int page = 2; arrows->child(0)->active_self() && page < 12; ++page) {
        input().tap(rect(*arrows->child(0)).center());
        w.frames(2);
        check("page " + std::to_string(page));
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 20);

    // A drag of a column and a third, back towards the start, settles on a whole column.
    const GameObject& first = *m.levelButtons[0];
    // The distance between the left edges of the first two tiles serves as the column width. It
    // relies on levels 1 and 2 lying in different columns; stacked, they would give a pitch of
    // zero and the drag would not move.
    const float pitch = rect(*m.levelButtons[1]).min.x - rect(first).min.x;
    const engine::Rect list = rect(*m.Select_level->find_child("LevelList"));
    // Starting one column left of the centre, a drag of 1.33 columns ends a third of a column
    // right of it, so the pointer stays around the middle of the list.
    const glm::vec2 from = list.center() + glm::vec2(-pitch, 0.0f);
    input().feed_pointer_press(from);
    w.frame();
    // The move is spread over eight frames, about a sixth of a column each, so that it arrives as
    // a drag and not as one jump.
    for (int step = 1; step <= 8; ++step) {
        input().feed_pointer_move(from + glm::vec2(pitch * 1.33f * static_cast<float>(step) / 8.0f, 0.0f));
        w.frame();
    }
    // Let go a third of the way into a column. If the list stayed there, tiles at the edges could
    // be cut, which the check below would report.
    input().feed_pointer_release(from + glm::vec2(pitch * 1.33f, 0.0f));
    w.frames(2);
    check("after a drag");
}

TEST_P(LevelListOnScreen, TheMainPanelsButtonsAreWholeOnScreenToo) {
    const glm::vec2 screen = GetParam();
    w->service<engine::Screen>().size = screen;
    open_main_panel();
    w.frame();
    // Counted so that an empty search result cannot pass as a success.
    int checked = 0;
    for (const engine::ButtonOnScreen& b : engine::find_buttons(w.world())) {
        ++checked;
        const engine::Rect r = b.screen_rect;
        EXPECT_TRUE(r.min.x >= 0.0f && r.min.y >= 0.0f && r.max().x <= screen.x && r.max().y <= screen.y) << b.label;
    }
    EXPECT_GE(checked, 6);
}

INSTANTIATE_TEST_SUITE_P(Menu, LevelListOnScreen,
                         ::testing::Values(glm::vec2(1280.0f, 720.0f), glm::vec2(1024.0f, 768.0f),
                                           glm::vec2(2340.0f, 1080.0f)),
                         [](const ::testing::TestParamInfo<glm::vec2>& i) {
                             // The sizes are cast to int because GoogleTest accepts only letters,
                             // digits and underscores in these names, and std::to_string of a
                             // float would put in a decimal point. The first case becomes
                             // "1280x720".
                             return std::to_string(static_cast<int>(i.param.x)) + "x" +
                                    std::to_string(static_cast<int>(i.param.y));
                         });

TEST_F(Menu, TheChosenLevelIsRingedAlsoWhenTheListOpensAgain) {
    open_main_panel();
    game::MainMENU& m = menu();
    // Five levels done leaves 1 to 6 open, so 6 is the highest level that can be chosen and 9,
    // used further down, is locked.
    prefs().set_int("LevelLock", 5);
    // Returns the ringed levels, numbered from 1, and checks on the way that each button's
    // accessible "selected" flag agrees with its ring.
    auto ringed = [&] {
        std::vector<int> out;
        for (std::size_t i = 0; i < m.levelButtons.size(); ++i) {
            GameObject* b = m.levelButtons[i].get();
            const bool ring = b->child(1)->active_self();
            EXPECT_EQ(b->get_component<engine::Accessible>()->selected, ring) << i + 1;
            if (ring) out.push_back(static_cast<int>(i) + 1);
        }
        return out;
    };
    m.GotoLevelSelection();
    EXPECT_EQ(ringed(), std::vector<int>{});
    m.LEVEL_SELECTion(3);
    EXPECT_EQ(ringed(), std::vector<int>{3});
    m.LEVEL_SELECTion(6);
    EXPECT_EQ(ringed(), std::vector<int>{6}) << "one ring at a time";

    // Leaves the list and opens it again, so the ring has to be restored from the stored level.
    m.Select_levelTOBACK();
    m.GotoLevelSelection();
    EXPECT_EQ(ringed(), std::vector<int>{6});
    // A stored level that is locked now (another save) is not ringed.
    prefs().set_int("selected_level", 9);
    m.CheckLocking();
    EXPECT_EQ(ringed(), std::vector<int>{});
}

// Every button of the main panel and of the level list (with Start shown) keeps clear of the ads
// on screen by at least 24 pixels.
TEST_F(Menu, ButtonsKeepClearOfTheAds) {
    w->service<engine::Screen>().size = {1280.0f, 720.0f};
    open_main_panel();
    auto& network = w->service<engine::OfflineAdNetwork>();
    // The banner may take a while to appear, and until it does the check below would have no ad to
    // measure against and would pass for nothing.
    ASSERT_TRUE(w.until([&] { return !network.visible_overlays().empty(); }, 60 * 30)) << "the banner shows";
    game::MainMENU& m = menu();
    auto check = [&](const char* panel) {
        w.frame();
        int checked = 0;
        for (const engine::ButtonOnScreen& b : engine::find_buttons(w.world())) {
            // Buttons that cannot be reached at the moment cannot be tapped by mistake next to an
            // ad, so they are left out.
            if (!b.reachable) continue;
            ++checked;
            for (const engine::AdOverlay& ad : network.visible_overlays()) {
                const engine::Rect r = b.screen_rect;
                // Each value is the gap along one axis and is negative where the two rectangles
                // overlap on it. The larger one decides: with dx at -200 and dy at 30 the button
                // is 30 pixels clear, which passes, while two negative values mean that the
                // rectangles overlap.
                const float dx = std::max(ad.rect.min.x - r.max().x, r.min.x - (ad.rect.min.x + ad.rect.size.x));
                const float dy = std::max(ad.rect.min.y - r.max().y, r.min.y - (ad.rect.min.y + ad.rect.size.y));
                EXPECT_GE(std::max(dx, dy), 24.0f) << panel << ": " << b.label << " by " << ad.label;
            }
        }
        EXPECT_GT(checked, 3) << panel;
    };
    check("main panel");
    m.GotoLevelSelection();
    m.LEVEL_SELECTion(1);
    check("level list");
}

TEST_F(Menu, SettingsButtonOpensTheLongLivedPanel) {
    open_main_panel();
    // This object comes from the start-up scene that open_main_panel loads first and is still
    // there in the menu scene. The root stays active; opening and closing switches its child 0.
    GameObject* settings = w->find("Setting__");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->child(0)->active_self());
    menu().Setting();
    EXPECT_TRUE(settings->child(0)->active_self());
    EXPECT_EQ(ad_calls().back(), "ShowMREC");
}

TEST_F(Menu, StartLoadsTheSchoolAfterAtLeastFourSeconds) {
    open_main_panel();
    game::MainMENU& m = menu();
    m.GotoLevelSelection();
    m.LEVEL_SELECTion(3);
    // Taken after the level has been chosen, so only the requests that follow the start press are
    // compared.
    const std::size_t ads_before = ad_calls().size();
    const double pressed = w->time().time;
    m.toStartGame();
    EXPECT_TRUE(m.loading->active_self());
    EXPECT_FALSE(m.Select_level->active_self());
    ASSERT_TRUE(w.until([&] { return w->scenes().active_index() == 2; }));
    // The fixture notes the game time at which each scene starts, so this is the time from the
    // press to the start of the school. The upper limit allows for the asynchronous load and 0.2 s
    // of slack.
    const double elapsed = scene_starts.back().second - pressed;
    EXPECT_GE(elapsed, 4.0);
    EXPECT_LT(elapsed, 4.0 + w->scenes().async_load_seconds + 0.2);
    const std::vector<std::string> expected = {"ShowBanner", "ShowMREC", "ShowInterstitial", "HideBanner"};
    auto calls = ad_calls();
    ASSERT_GE(calls.size(), ads_before + 4);
    // Only the first four requests after the press are compared, in order; later ones are allowed.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(ads_before),
                                       calls.begin() + static_cast<long>(ads_before) + 4),
              expected);
    EXPECT_NE(w->find("School"), nullptr);
}

// Both loading breaks: the bar and its percentage move all through the waits, never back, and the
// last frame drawn before the break ends shows them full.
TEST_F(Menu, LoadingBarsMoveThroughTheirWholeWaitAndEndFull) {
    // One loading break to run: its label for failure messages, the action that starts it, and how
    // long it should last. The actions capture nothing, which is what lets the lambdas convert to
    // plain function pointers.
    struct Break {
        const char* name;
        void (*start)(game::MainMENU&);
        double wait;  // from the press to the end of the break
    };
    const Break breaks[] = {
        {"play: to the characters", [](game::MainMENU& m) { m.PLAY(); }, 3.0},
        {"start: to the school", [](game::MainMENU& m) {
             m.GotoLevelSelection();
             m.toStartGame();
         }, 4.0},
    };
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.name);
        // Each round starts again from the start-up scene, as the one before it ends with the main
        // panel closed.
        open_main_panel();
        // Held as a Ref because the second break ends by changing scene. The Ref then turns null
        // and can be tested, where a plain reference would dangle.
        engine::Ref<game::MainMENU> m(&menu());
        const double pressed = w->time().time;
        b.start(*m);
        struct Sample {
            double at;
            float fill;
            std::string percent;
        };
        std::vector<Sample> seen;  // every frame the loading panel is drawn
        // The condition does two jobs: it records a sample on each frame while the loading panel
        // is active, and it ends the wait once the panel or the whole menu has gone.
        ASSERT_TRUE(w.until([&] {
            if (!m || !m->loading->active_self()) return true;
            seen.push_back({w->time().time - pressed, m->LOginbAR->fill_amount(),
                            m->loading->find_child("Percentage")->get_component<engine::Text>()->text});
            return false;
        }));
        ASSERT_FALSE(seen.empty());
        // The last sample must lie within two frames of the full wait, so a break that ends early
        // is caught.
        EXPECT_GE(seen.back().at, b.wait - 2.0 * w.step());
        for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i].fill, seen[i - 1].fill) << seen[i].at;
        for (const double at : {0.5, 1.5, 2.5}) {
            const auto s = std::find_if(seen.begin(), seen.end(), [&](const Sample& x) { return x.at >= at; });
            ASSERT_NE(s, seen.end());
            // The bar may trail an even pace by up to 30 percent. At 1.5 s of the 3 s break it
            // must be past 1.5 / 3 * 0.7 = 0.35, and in the 4 s break past about 0.26.
            EXPECT_GT(s->fill, at / b.wait * 0.7) << "at " << at << " s";
            EXPECT_LT(s->fill, 1.0f) << "at " << at << " s";
            EXPECT_NE(s->percent, "0%") << "at " << at << " s";
        }
        EXPECT_FLOAT_EQ(seen.back().fill, 1.0f);
        EXPECT_EQ(seen.back().percent, "100%");
    }
}

// Each handler is judged by the last ad request, so every check has to follow its own call
// directly. Quitting is judged by the pop-up canvas becoming active instead.
TEST_F(Menu, PageButtonsGoThroughTheAdManagerAndRateOpensTheStarPanel) {
    open_main_panel();
    ASSERT_TRUE(game::Rating::instance);
    menu().Rate_us();
    EXPECT_EQ(ad_calls().back(), "ShowMREC") << "the star panel opened";
    menu().More();
    EXPECT_EQ(ad_calls().back(), "MoreGames");
    menu().privacy_policy();
    EXPECT_EQ(ad_calls().back(), "PrivacyPolicy");
    menu().quitButtonPressed();
    EXPECT_TRUE(w->find("PopupCanvas")->get_component<game::PopUpManager>()->popUpCanvas->active_self());
}

}  // namespace
