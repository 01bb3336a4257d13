// Saved progress that holds: flushes that say whether the file took them, the notice to the parent,
// a store that can only be read, and stored progression outside what its readers expect.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save_notice.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "game/menu/main_menu.h"
#include "game/menu/shine_effect.h"
#include "game/start/session.h"
#include "tests/engine/prefs/file_limits.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/game/school/school_fixture.h"
#include "tests/support/test_world.h"

namespace {

namespace keys = game::keys;

// A run whose store is a file of its own, with the transcript and the save notice of a session.
struct SavedState : ::testing::Test {
    // Declared before the world, so it is destroyed after it: the folder object outlives the store
    // the world has open in it.
    test::StoreDir dir;
    test::TestWorld w;
    engine::LogCapture log;

    engine::PreferencesStore& prefs() { return w->service<engine::PreferencesStore>(); }
    game::Transcript& transcript() { return w->service<game::Transcript>(); }
    std::filesystem::path file() const { return dir / engine::preferences_file_name; }

    // Points the session at the test's own folder and passes on its result, which is false when
    // progress cannot be saved, as in the read-only test below.
    bool start_session() {
        game::SessionOptions options;
        options.data_dir = dir.path();
        return game::start_session(w.world(), options);
    }
    // The next write that needs room in the file fails as on a nearly full disk.
    void fill_disk() {
        // The limit alone fails nothing until a write has to make the file grow, so a
        // 20000-character string is queued with it. That string stays pending as well, which is
        // why the tests below expect two pending writes: the padding and the level lock.
        prefs().limit_pages_for_test(1);
        prefs().set_string("padding", std::string(20000, 'x'));
    }
    // 1 << 20 is 1,048,576 pages, ample room for the padding, which is still queued and goes out
    // with the next flush.
    void free_disk() { prefs().limit_pages_for_test(1 << 20); }

    // Closes the world's store first and then opens the same file afresh, so a value read from the
    // result comes from the file and not from memory. The world's store is closed from then on, so
    // this belongs at the end of a test.
    engine::PreferencesStore reopened() {
        prefs().close();
        return engine::PreferencesStore(file());
    }
};

// One flush that succeeds gives the baseline, two on a full disk must fail alike, and one after
// room is made must write what both left behind.
TEST_F(SavedState, AFlushThatMissesTheFileIsASaveFailureAndItsWritesAreTriedAgain) {
    ASSERT_TRUE(start_session());
    prefs().set_int(keys::LevelLock, 1);
    EXPECT_TRUE(game::flush(w.world()));
    // Starting the session may have flushed too, so later counts are compared with this one and
    // not with a fixed number.
    const std::size_t flushes = transcript().count("flush");

    fill_disk();
    prefs().set_int(keys::LevelLock, 2);
    // The second attempt shows that a failed flush keeps its writes queued: it fails again with
    // the same two pending instead of finding nothing to do. The failures noted rise with it, 1
    // and then 2.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(game::flush(w.world()));
        EXPECT_EQ(transcript().count("flush"), flushes) << "no flush is noted that did not reach the file";
        ASSERT_EQ(transcript().count("save_failed"), static_cast<std::size_t>(attempt));
        const auto* failed = transcript().all("save_failed").back();
        EXPECT_EQ(failed->text("error"), "database or disk is full");
        EXPECT_EQ(failed->number("pending"), 2);
    }

    free_disk();
    EXPECT_TRUE(game::flush(w.world()));
    EXPECT_EQ(transcript().count("flush"), flushes + 1);
    EXPECT_EQ(prefs().pending_count(), 0u);
    // Read through a new store, since the old one would answer 2 from memory even if the file had
    // missed it.
    EXPECT_EQ(reopened().get_int(keys::LevelLock), 2);
}

// Closing is the last chance to write, so it has to report the failure itself: it returns false
// and notes the two writes that were lost.
TEST_F(SavedState, AQuitThatCannotSaveIsASaveFailure) {
    ASSERT_TRUE(start_session());
    fill_disk();
    prefs().set_int(keys::LevelLock, 3);
    EXPECT_FALSE(game::close_saved_state(w.world()));
    ASSERT_EQ(transcript().count("save_failed"), 1u);
    EXPECT_EQ(transcript().all("save_failed")[0]->number("pending"), 2);
    // The 3 did not reach the file, so a fresh store reads 0 for the lock.
    EXPECT_EQ(engine::PreferencesStore(file()).get_int(keys::LevelLock), 0);
}

TEST_F(SavedState, TheNoticeShowsWhileWritesCannotBeSavedAndSaysWhy) {
    ASSERT_TRUE(start_session());
    engine::GameObject* root = w->find("SaveNotice");
    ASSERT_NE(root, nullptr);
    auto* notice = root->get_component<game::SaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(root->get_component<engine::Canvas>()->sort_order, game::save_notice_sort_order);
    EXPECT_FALSE(notice->strip->get_component<engine::Image>()->raycast_target) << "it keeps no tap off the game";
    // Nothing has failed yet, so a frame must leave the strip hidden. The strip is looked at after
    // a frame throughout this test, so that the notice has had its turn to update.
    w.frame();
    EXPECT_FALSE(notice->strip->active_self());

    fill_disk();
    // The result is not checked here: the failed flush serves to bring the notice up.
    game::flush(w.world());
    w.frame();
    EXPECT_TRUE(notice->strip->active_self());
    EXPECT_EQ(notice->label->text, "Progress can't be saved: the disk is full");
    // The new scene creates nothing, so the notice has to survive the change by itself. The
    // pointers taken above stay usable for the same reason.
    w->scenes().load(w->scenes().add("other", [](engine::World&) {}));
    w.frame();
    EXPECT_TRUE(notice->strip->active_self()) << "it stays across scenes while writes are pending";

    free_disk();
    game::flush(w.world());
    w.frame();
    EXPECT_FALSE(notice->strip->active_self());
}

TEST_F(SavedState, AReadOnlyFolderIsPlayedFromAndSaysOnceThatProgressWillNotBeSaved) {
    {
        // The inner block destroys this store before the folder loses its write permission, so the
        // 5 is in the file by then.
        engine::PreferencesStore store(file());
        store.set_int(keys::LevelLock, 5);
    }
    // With read and execute alone, files in the folder can still be reached, but none can be
    // created there or removed.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        // Scoped to this block, so it has ended when the folder's permissions are restored below.
        test::FileModesApply modes;
        EXPECT_FALSE(start_session());
        EXPECT_EQ(game::saved_level_lock(prefs()), 5) << "the saved progress is read";
        ASSERT_EQ(transcript().count("save_failed"), 1u);
        // Nothing has been written yet, so zero pending means that the store cannot be saved to,
        // not that writes were lost.
        EXPECT_EQ(transcript().all("save_failed")[0]->number("pending"), 0);
        prefs().set_int(keys::LevelLock, 6);
        EXPECT_FALSE(game::flush(w.world()));
        EXPECT_FALSE(game::flush(w.world()));
        std::size_t said = 0;
        // Each comparison adds 0 or 1, so this counts lines. The start and both flushes could have
        // logged the message, yet one line is expected.
        for (const auto& line : log.lines()) said += line.text.find("progress will not be saved") != std::string::npos;
        EXPECT_EQ(said, 1u);
        EXPECT_EQ(transcript().count("flush"), 0u);
        w.frame();
        EXPECT_EQ(w->find("SaveNotice")->get_component<game::SaveNotice>()->label->text,
                  "Progress can't be saved: the save file is read-only");
        EXPECT_FALSE(game::close_saved_state(w.world()));
    }
    // Without write permission on the folder its entries could not be deleted, so this has to come
    // before the fixture cleans up.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

// --- stored progression outside what its readers expect ---

struct StoredCase {
    const char* name;
    std::function<void(engine::PreferencesStore&)> store;  // the saved state before the level
    int level;                                             // the level completed
    // Kept apart from the stored value because a lock outside the range is read as limited but not
    // rewritten: 25 is read as 20 and stays 25 in the store.
    int want_lock;                                         // "LevelLock" as read afterwards
    std::int32_t want_stored;                              // and as stored
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredProgress : public school_test::SchoolDay, public ::testing::WithParamInterface<StoredCase> {};

// Puts the saved state in place, plays one level to its end, then reads the lock twice: through
// the game's limited reader and raw from the store.
TEST_P(StoredProgress, CompletingALevelReadsItWithinRange) {
    const StoredCase& c = GetParam();
    // Set before the case's own writes, so that a case can replace it, as the last one does with
    // 2.
    prefs().set_int(keys::OneTime, 1);
    c.store(prefs());
    start(c.level);
    next_tasks({});
    // With the empty task list given above, setting this flag and running one frame completes the
    // level, as the assertion below makes sure.
    main().RUN_THE_GAME = true;
    w.frame();
    ASSERT_EQ(count("level_complete"), 1u);
    EXPECT_EQ(game::saved_level_lock(prefs()), c.want_lock);
    EXPECT_EQ(prefs().get_int(keys::LevelLock), c.want_stored);
}

// Completing level n at the edge of progress raises the lock to n, so a lock of 5 becomes 6 after
// level 6 but stays 5 after replaying level 3. A lock of -5 counts as 0, and level 1 then stores
// 1. A whole real such as 5.0 counts as the integer 5.
INSTANTIATE_TEST_SUITE_P(
    SavedState, StoredProgress,
    ::testing::Values(
        StoredCase{"negative_lock_opens_level_two_after_level_one",
                   [](engine::PreferencesStore& s) { s.set_int(keys::LevelLock, -5); }, 1, 1, 1},
        StoredCase{"lock_stored_as_a_whole_real", [](engine::PreferencesStore& s) { s.set_float(keys::LevelLock, 5.0f); },
                   6, 6, 6},
        StoredCase{"lock_stored_as_a_whole_real_replaying",
                   [](engine::PreferencesStore& s) { s.set_float(keys::LevelLock, 5.0f); }, 3, 5, 5},
        // Read as 20, so nothing adds one to it, and left as it is.
        StoredCase{"lock_at_the_largest_int",
                   [](engine::PreferencesStore& s) { s.set_int(keys::LevelLock, std::numeric_limits<std::int32_t>::max()); },
                   20, 20, std::numeric_limits<std::int32_t>::max()},
        StoredCase{"lock_above_twenty", [](engine::PreferencesStore& s) { s.set_int(keys::LevelLock, 25); }, 20, 20, 25},
        StoredCase{"one_time_above_one",
                   [](engine::PreferencesStore& s) {
                       // Replaces the 1 the test wrote. The lock must still move from 4 to 5.
                       s.set_int(keys::OneTime, 2);
                       s.set_int(keys::LevelLock, 4);
                   },
                   5, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct SelectedCase {
    int stored;
    int played;
};
class StoredLevel : public school_test::SchoolDay, public ::testing::WithParamInterface<SelectedCase> {};

// Levels run from 1 to 20: 0 and -7 are played as 1, while 21 and the largest int are played as
// 20.
TEST_P(StoredLevel, IsPlayedAsTheNearestLevel) {
    start(GetParam().stored);
    EXPECT_EQ(main().levelCHK, GetParam().played);
    EXPECT_EQ(count("level_complete"), 0u) << "a real level is played";
}

INSTANTIATE_TEST_SUITE_P(SavedState, StoredLevel,
                         ::testing::Values(SelectedCase{0, 1}, SelectedCase{-7, 1}, SelectedCase{21, 20},
                                           SelectedCase{std::numeric_limits<std::int32_t>::max(), 20}));

struct MenuLockCase {
    const char* name;
    std::function<void(engine::PreferencesStore&)> store;
    int open;     // buttons open, from the first
    int shining;  // -1: none
};
void PrintTo(const MenuLockCase& c, std::ostream* os) { *os << c.name; }

class MenuLocks : public menu_test::Run, public ::testing::WithParamInterface<MenuLockCase> {};

TEST_P(MenuLocks, OpenTheLevelsTheLockAllows) {
    const MenuLockCase& c = GetParam();
    c.store(prefs());
    // The case's state is stored before the first scene loads, and the start key is set between
    // the two loads, so scene 1 comes up with it at 1.
    w->scenes().load(0);
    w.frame();
    prefs().set_int(keys::Start, 1);
    w->scenes().load(1);
    w.frame();
    game::MainMENU& m = *game::MainMENU::instance;
    m.GotoLevelSelection();
    ASSERT_EQ(m.levelButtons.size(), 20u);
    int open = 0, shining = -1;
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* b = m.levelButtons[static_cast<std::size_t>(i)].get();
        // Adds 0 or 1 per button, giving the number open.
        open += b->get_component<engine::Accessible>()->enabled;  // a locked one still takes a tap
        if (b->get_component<game::ShineEffect>()->enabled()) shining = i;
    }
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(shining, c.shining);
}

// A lock of n opens n + 1 buttons, up to 20, and the shine is on the newest, at index n: -5 counts
// as 0, giving one button and index 0, and 5.0 gives six and index 5. At 20 no newer level is
// left, so none shines.
INSTANTIATE_TEST_SUITE_P(
    SavedState, MenuLocks,
    ::testing::Values(
        MenuLockCase{"negative", [](engine::PreferencesStore& s) { s.set_int(keys::LevelLock, -5); }, 1, 0},
        MenuLockCase{"whole_real", [](engine::PreferencesStore& s) { s.set_float(keys::LevelLock, 5.0f); }, 6, 5},
        MenuLockCase{"largest_int",
                     [](engine::PreferencesStore& s) {
                         // One more than this does not fit in an int, so the lock has to be
                         // limited before one is added.
                         s.set_int(keys::LevelLock, std::numeric_limits<std::int32_t>::max());
                     },
                     20, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
