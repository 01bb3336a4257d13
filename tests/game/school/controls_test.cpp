// The school scene's buttons and keys.
#include "engine/input/input.h"
#include "tests/game/school/school_fixture.h"

namespace school_test {
namespace {

// Adds one for each "sound" event whose cue matches, since the comparison yields 0 or 1. A cue
// that never played gives 0.
std::size_t cues(const game::Transcript& t, const char* cue) {
    std::size_t n = 0;
    for (const auto* e : t.all("sound")) n += e->text("cue") == cue;
    return n;
}

// The key goes down once and stays down for five frames, so a pause that answered the held state
// instead of the press would count more than one cue or ad call.
TEST_F(SchoolDay, HoldingEscapePausesOnce) {
    start(1);
    auto& input = w->service<engine::Input>();
    input.feed_key(engine::Key::Escape, true);
    w.frames(5);
    EXPECT_EQ(w->time().time_scale, 0.0f);
    EXPECT_TRUE(pause_panel->active_self());
    EXPECT_EQ(cues(*transcript, "smallBTNS_fun"), 1u);
    EXPECT_EQ(ad_calls("ShowInterstitial"), 1u);
    EXPECT_EQ(ad_calls("ShowMREC"), 1u);
    input.feed_key(engine::Key::Escape, false);
    // This frame runs with the key already up, so the Resume that follows is not met by an Escape
    // still held down.
    w.frame();
    main().Resume_FUN();
    EXPECT_EQ(w->time().time_scale, 1.0f);
    EXPECT_FALSE(pause_panel->active_self());
    EXPECT_FALSE(ads->isMRECShowing);
}

TEST_F(SchoolDay, MenuWhilePausedRestoresTimeAndLeaves) {
    start(1);
    main().PanelPause_FUN();
    main().MENU_FUN();
    // Time scale and the stored values are checked before any frame runs, so MENU_FUN must set
    // them itself. The scene change is only looked for after the next frame.
    EXPECT_EQ(w->time().time_scale, 1.0f);
    EXPECT_EQ(prefs().get_int(game::keys::Start), 1);
    EXPECT_GE(count("flush"), 1u);
    w.frame();
    EXPECT_EQ(w->scenes().active_index(), 1);
}

TEST_F(SchoolDay, ReplayKeepsTheLevelAndSkipsTheCutScene) {
    start(3, 0);
    w.seconds(1);
    main().Replay_FUN();
    EXPECT_EQ(prefs().get_int(game::keys::FromNext), 1);
    EXPECT_EQ(prefs().get_int(game::keys::Start), 2);
    w.frame();
    EXPECT_EQ(w->scenes().active_index(), 2);
    EXPECT_EQ(main().levelCHK, 3);
    // Fatal, because the next line reads the first errand and needs it to exist.
    ASSERT_EQ(count("errand"), 1u);  // at once, on the reloaded scene's first step
    EXPECT_EQ(events("errand")[0]->number("task"), 9);
}

// One row of the table: the level stored before NXT and the level expected in the store
// afterwards.
struct NextCase {
    int stored_level;
    int want_level;
};
// GoogleTest calls this to print the parameter, so a failing case reads "level 20" and not as raw
// bytes.
void PrintTo(const NextCase& c, std::ostream* os) { *os << "level " << c.stored_level; }

class NextLevel : public SchoolDay, public ::testing::WithParamInterface<NextCase> {};

// No frame runs between NXT and the checks, so the values must be stored at once, ahead of the
// loading that follows.
TEST_P(NextLevel, StoresTheFollowingLevel) {
    start(GetParam().stored_level);
    main().NXT();
    EXPECT_EQ(prefs().get_int(game::keys::SelectedLevel), GetParam().want_level);
    EXPECT_EQ(prefs().get_int(game::keys::FromNext), 1);
    EXPECT_EQ(prefs().get_int(game::keys::Start), 2);
}

// After the last level the next press starts over at 1; a stored level outside 1..20 was played as
// the nearest level, 1 or 20.
INSTANTIATE_TEST_SUITE_P(SchoolDay, NextLevel,
                         ::testing::Values(NextCase{1, 2}, NextCase{5, 6}, NextCase{19, 20}, NextCase{20, 1},
                                           NextCase{21, 1}, NextCase{0, 2}));

// The loading lasts about 3 s: halfway at 1.5 s, still unfinished at 2.95 s and over by 3.05 s.
// The interstitial is absent right after the press and has been asked for once by the halfway
// point.
TEST_F(SchoolDay, NextLoadingShowsItsProgressAndReloadsTheSchool) {
    start(5);
    main().NXT();
    EXPECT_TRUE(loading->active_self());
    EXPECT_EQ(ad_calls("ShowInterstitial"), 0u);
    w.seconds(1.5);
    EXPECT_EQ(ad_calls("ShowInterstitial"), 1u);
    EXPECT_EQ(loading->find_child("Percent")->get_component<engine::Text>()->text, "50%");
    EXPECT_NEAR(loading->find_child("Bar")->get_component<engine::Image>()->fill_amount(), 0.5f, 0.02f);
    w.seconds(1.45);
    EXPECT_EQ(w->scenes().active_index(), 2);
    // The scene index is 2 both before and after the reload, so the level number is what tells the
    // old school from the new one.
    EXPECT_EQ(main().levelCHK, 5);  // not reloaded yet
    w.seconds(0.1);
    EXPECT_EQ(main().levelCHK, 6);
    EXPECT_FALSE(ads->isBannerShowing);
    EXPECT_FALSE(ads->isMRECShowing);
}

// The settings object is made before start and kept across scene loads, so it is still there when
// the school is running. Its panel begins hidden, which lets the last check prove that Setting
// opened it.
TEST_F(SchoolDay, HudButtonsReachTheCharacterAudioAndSettings) {
    auto* settings = w->create("Setting__");
    w->dont_destroy_on_load(settings);
    w->create("Panel", settings)->set_active(false);
    start(1);
    auto* input = player->get_component<engine::ThirdPersonInput>();
    main().SprintPointerDown();
    EXPECT_TRUE(input->sprint());
    main().SprintPointerUp();
    EXPECT_FALSE(input->sprint());
    main().SoundOf();
    main().MusicOf();
    EXPECT_TRUE(w->find("SoundManager")->get_component<engine::AudioSource>()->mute());
    EXPECT_TRUE(w->find("MusicManager")->get_component<engine::AudioSource>()->mute());
    main().SoundOn();
    EXPECT_FALSE(w->find("SoundManager")->get_component<engine::AudioSource>()->mute());
    main().Setting();
    EXPECT_TRUE(settings->child(0)->active_self());
}

}  // namespace
}  // namespace school_test
