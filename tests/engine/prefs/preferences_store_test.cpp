/*
 * Exercises a typed key-value store held in memory and backed by an SQLite file, from plain reads
 * and writes to files that are locked, full, read-only or no store at all. The usual path is to
 * write through one PreferencesStore, flush or end it, and open the same path with another,
 * because only the second one shows what reached the disk. States the store would not produce by
 * itself are made through SQLite, file modes, process limits or raw bytes. Two parameterised
 * suites run one test body each over a table of unwritable stores and a table of bad files.
 */
#include "engine/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "tests/engine/prefs/file_limits.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

using engine::PreferencesStore;

// One value with its type: `kind` says which of the last three fields counts, and the others keep
// their defaults. The same case serves to write a value and to work out what each getter must
// return.
struct TypedCase {
    const char* key;
    enum Kind { Int, Float, String } kind;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

// These builders fill the fields by position, so a change to the field order of TypedCase has to
// be carried over to them.
TypedCase I(const char* key, std::int32_t v) { return {key, TypedCase::Int, v, 0.0f, ""}; }
TypedCase F(const char* key, float v) { return {key, TypedCase::Float, 0, v, ""}; }
TypedCase S(const char* key, std::string v) { return {key, TypedCase::String, 0, 0.0f, std::move(v)}; }

// Each key reads back its own value and the absent default through the other two getters.
void expect_reads(const PreferencesStore& store, const TypedCase& c) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.has_key(c.key));
    // No getter converts: "digits" holds the text 42 and still reads as 0 here. For "zero" the
    // stored value equals the default, so only has_key tells it from an absent key.
    EXPECT_EQ(store.get_int(c.key), c.kind == TypedCase::Int ? c.i : 0);
    // Exact comparison is right for floats here, since widening a float to a double and narrowing
    // it again gives the same value.
    EXPECT_EQ(store.get_float(c.key), c.kind == TypedCase::Float ? c.f : 0.0f);
    // The length counts too: "nul" holds three bytes with a zero in the middle, and reading it as
    // a C string would return just "a".
    EXPECT_EQ(store.get_string(c.key), c.kind == TypedCase::String ? c.s : "");
}

// All cases go into one store, and each key is checked to be absent before its own write, so the
// keys must differ from one another.
const std::vector<TypedCase>& typed_cases() {
    static const std::vector<TypedCase> cases = {
        I("zero", 0),
        I("min", std::numeric_limits<std::int32_t>::min()),
        I("max", std::numeric_limits<std::int32_t>::max()),
        F("vol", 0.1f),  // not exact in binary: must survive the double column
        F("neg", -1.5e-30f),
        F("big", std::numeric_limits<float>::max()),
        S("date", "12/22/2026 9:56:01 PM"),
        S("empty", ""),  // present, yet reads like an absent key
        S("digits", "42"),
        S("utf8", "\xC3\xA9\xC3\xA8 \xF0\x9F\x8E\x92"),
        S("nul", std::string("a\0b", 3)),
    };
    return cases;
}

void write(PreferencesStore& store, const TypedCase& c) {
    switch (c.kind) {
        case TypedCase::Int: store.set_int(c.key, c.i); break;
        case TypedCase::Float: store.set_float(c.key, c.f); break;
        case TypedCase::String: store.set_string(c.key, c.s); break;
    }
}

struct PrefsFixture : ::testing::Test {
    test::StoreDir dir;
    // Uses `dir`, so it has to be declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path file = dir / engine::preferences_file_name;

    // A store written through SQLite itself by `write`, as another program could.
    void make_store_with(const std::function<void(sqlite3*)>& write) {
        { PreferencesStore store(file); }
        // The short-lived store above creates the kv table when the file is new and keeps the rows
        // of one that exists, so callers can insert or delete without setting up a schema.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // A failed ASSERT inside the callback returns from the callback alone, and the connection
        // is still closed below.
        write(db);
        sqlite3_close(db);
    }
};

TEST_F(PrefsFixture, ValuesKeepTheirTypeInMemoryAndAcrossReopening) {
    {
        PreferencesStore store(file);
        ASSERT_TRUE(store.is_open());
        for (const auto& c : typed_cases()) {
            EXPECT_FALSE(store.has_key(c.key));
            EXPECT_EQ(store.get_int(c.key), 0);
            EXPECT_EQ(store.get_float(c.key), 0.0f);
            EXPECT_EQ(store.get_string(c.key), "");
            write(store, c);
            expect_reads(store, c);  // visible before any flush
        }
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.pending_count(), 0u);
    }
    // Starts with empty memory, so what it returns can only have come from the file.
    PreferencesStore reopened(file);
    for (const auto& c : typed_cases()) expect_reads(reopened, c);
    EXPECT_FALSE(reopened.has_key("never"));
}

TEST_F(PrefsFixture, RewritingAKeyWithAnotherTypeReplacesTheType) {
    {
        PreferencesStore store(file);
        store.set_int("k", 5);
        // Puts an integer row in the file, so that the later flush has to replace an existing row,
        // type included, and not merely add one.
        store.flush();
        store.set_string("k", "five");
        EXPECT_EQ(store.get_int("k"), 0);
        store.flush();
    }
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("k"), 0);
    EXPECT_EQ(reopened.get_string("k"), "five");
}

// What another program saved since the store was opened: a reload takes the file's value, or its
// absence, but never over a write still pending.
TEST_F(PrefsFixture, AReloadReadsWhatAnotherWriterSavedButKeepsAPendingWrite) {
    PreferencesStore store(file);
    store.set_int("raised", 3);
    store.set_int("removed", 1);
    store.set_int("type", 1);
    store.flush();
    // Left unflushed: the file gets 9 for this key from the other writer while this store goes on
    // holding 4.
    store.set_int("pending", 4);
    {
        PreferencesStore other(file);
        other.set_int("raised", 8);
        other.set_int("pending", 9);
        other.set_string("type", "one");
        other.set_float("added", 2.5f);
        other.flush();
    }
    // Runs after `other` has ended, so nothing writes the row back; `store` still has the value 1
    // in memory for a row that is gone.
    make_store_with(
        [](sqlite3* db) { sqlite3_exec(db, "DELETE FROM kv WHERE key = 'removed'", nullptr, nullptr, nullptr); });
    EXPECT_EQ(store.get_int("raised"), 3) << "nothing is read until asked for";
    // True means the file's state was taken over, which includes finding no row, as for "removed"
    // and "never". False is the answer for a key with a pending change or a store without a file.
    for (const char* key : {"raised", "removed", "type", "added", "never"}) EXPECT_TRUE(store.reload(key)) << key;
    EXPECT_EQ(store.get_int("raised"), 8);
    EXPECT_FALSE(store.has_key("removed"));
    EXPECT_EQ(store.get_string("type"), "one");
    EXPECT_EQ(store.get_float("added"), 2.5f);
    EXPECT_FALSE(store.has_key("never"));
    EXPECT_FALSE(store.reload("pending"));
    EXPECT_EQ(store.get_int("pending"), 4);
    EXPECT_FALSE(PreferencesStore().reload("raised")) << "a store without a file has nothing to read";
}

TEST_F(PrefsFixture, KeysAndValuesThatLookLikeSqlRoundTrip) {
    // Each text serves as a key and, with a suffix, as a value, so both ways into a statement are
    // covered and a key returned in place of its value would show.
    const std::vector<std::string> texts = {
        "'", "''", "\"", "Robert'); DROP TABLE kv; --", "x' OR '1'='1", "%_*?", "; VACUUM;", "key\nwith\tcontrol",
    };
    {
        PreferencesStore store(file);
        for (const auto& t : texts) store.set_string(t, t + "|value");
        store.flush();
    }
    PreferencesStore reopened(file);
    for (const auto& t : texts) EXPECT_EQ(reopened.get_string(t), t + "|value") << t;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Counts in the file itself: eight texts must give eight rows, so none was dropped, merged
    // with another or run as a statement.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), static_cast<int>(texts.size()));
    // The statement has to go first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The child writes "flushed", flushes, writes "pending" and then dies; only a normal close keeps
// the pending write.
TEST_F(PrefsFixture, UnflushedWritesAreLostOnlyWhenTheProcessDies) {
    for (const bool close_normally : {false, true}) {
        SCOPED_TRACE(close_normally ? "normal close" : "crash");
        // Each pass has its own file, so the second cannot find rows left by the first.
        const auto path = dir / (close_normally ? "closed.sqlite3" : "crashed.sqlite3");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Held by a plain pointer so that the destructor, and with it the closing save, runs
            // only where the child deletes it.
            auto* store = new PreferencesStore(path);
            store->set_int("flushed", 1);
            store->flush();
            store->set_int("pending", 2);
            if (close_normally) delete store;
            // Both passes end here, which also keeps the child from running on into the rest of
            // the test. The "crash" is thus an exit without the destructor, not a signal, and
            // WIFEXITED holds for both.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));

        PreferencesStore reopened(path);
        EXPECT_EQ(reopened.get_int("flushed"), 1);
        EXPECT_EQ(reopened.has_key("pending"), close_normally);
    }
}

TEST_F(PrefsFixture, AFailedFlushKeepsItsWritesForTheNextOne) {
    PreferencesStore store(file);
    store.set_int("a", 1);
    store.flush();

    sqlite3* other = nullptr;  // a second writer holds the write lock
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
    // statement, and the flush below would succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.set_int("b", 2);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains("stay pending", engine::LogLevel::Error));
    }
    // Only "b" is counted, since "a" reached the file before the lock was taken.
    EXPECT_EQ(store.pending_count(), 1u);
    EXPECT_EQ(store.get_int("b"), 2);
    // Gives the write lock back; until then another flush would fail in the same way.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.flush());
    store.close();
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("b"), 2);
}

// A removal is pending like a write: it waits out a flush that cannot reach the file, and a key
// written again after it is kept.
TEST_F(PrefsFixture, ARemovedKeyLeavesTheFileAtTheNextFlush) {
    {
        PreferencesStore store(file);
        store.set_int("gone", 1);
        store.set_string("kept", "k");
        store.set_int("back", 2);
        ASSERT_TRUE(store.flush());
        store.remove("gone");
        store.remove("back");
        store.remove("never");
        EXPECT_FALSE(store.has_key("gone"));
        EXPECT_EQ(store.get_int("gone"), 0);
        EXPECT_EQ(store.pending_count(), 2u) << "an absent key has nothing to remove";
        EXPECT_FALSE(store.reload("gone")) << "a pending removal is kept like a pending write";
        EXPECT_FALSE(store.has_key("gone"));
        // Turns the pending removal into a pending write of another type. It replaces the removal
        // and does not add to it, so the count stays at 2: "gone" to remove and "back" to write.
        store.set_float("back", 3.5f);
        // The keys come back sorted, not in the order they were set, and a key whose removal is
        // still pending is already left out.
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"back", "kept"}));

        sqlite3* other = nullptr;  // a second writer holds the write lock
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        {
            engine::LogCapture log;
            EXPECT_FALSE(store.flush());
        }
        // The failed flush applied neither the removal nor the write, so both are still counted.
        EXPECT_EQ(store.pending_count(), 2u);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.pending_count(), 0u);
    }
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"back", "kept"}));
    EXPECT_EQ(reopened.get_float("back"), 3.5f);
}

TEST_F(PrefsFixture, FlushListenersHearEachFlushCallButNotTheClose) {
    PreferencesStore store(file);
    int heard = 0, removed_heard = 0;
    store.add_flush_listener([&] { ++heard; });
    const int id = store.add_flush_listener([&] { ++removed_heard; });
    store.flush();  // nothing pending: still a flush the game asked for
    // Comes between the two flushes, so the second listener hears the first one alone.
    store.remove_flush_listener(id);
    store.set_int("x", 1);
    store.flush();
    store.set_int("x", 2);
    store.close();
    // The flush with nothing pending and the one after setting 1 make two. The close saves the
    // value 2 without telling a listener or raising flush_count.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(removed_heard, 1);
    EXPECT_EQ(store.flush_count(), 2);
    EXPECT_EQ(store.get_int("x"), 2);  // values stay readable after close
}

TEST(PrefsService, AWorldServiceIsMemoryOnly) {
    test::TestWorld w;
    auto& store = w->service<PreferencesStore>();
    EXPECT_FALSE(store.is_open());
    store.set_float("SoundVol", 1.0f);
    // With no path there is nothing to write to, so the flush succeeds and is counted. This
    // differs from a store that was given a path it cannot open, whose flush returns false.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.get_float("SoundVol"), 1.0f);
    EXPECT_EQ(store.flush_count(), 1);
}

TEST_F(PrefsFixture, WritesMadeBeforeOpeningStayPendingOverTheFile) {
    {
        // No flush is called in this block: the two values reach the file when the store is
        // destroyed.
        PreferencesStore store(file);
        store.set_int("a", 1);
        store.set_int("b", 1);
    }
    PreferencesStore store;
    store.set_int("b", 2);
    // Opening merges the file under what memory already holds: "a" comes in as 1, while "b" keeps
    // the 2 set above over the file's 1 and is the one write left pending.
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.get_int("a"), 1);
    EXPECT_EQ(store.get_int("b"), 2);
    EXPECT_EQ(store.pending_count(), 1u);
}

TEST_F(PrefsFixture, AnUnopenablePathIsLeftAloneAndItsWritesWaitForIt) {
    std::filesystem::create_directory(file);  // a directory where the file should be
    // Has to exist before the store, because the constructor is what logs the failed open.
    engine::LogCapture log;
    PreferencesStore store(file);
    EXPECT_FALSE(store.is_open());
    EXPECT_TRUE(log.contains(file.string(), engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // Exactly one entry, the directory itself: it was not moved aside as a damaged file would be,
    // and nothing was created next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(store.save_problem(), engine::SaveProblem::CannotWrite);
    store.set_int("a", 3);
    // A flush tries to open the path again, so it fails for as long as the directory is in the
    // way, and the write stays readable and pending.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.pending_count(), 1u);
    EXPECT_EQ(store.get_int("a"), 3);

    // Once the path is free the next flush opens the file and saves.
    std::filesystem::remove(file);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.save_problem(), engine::SaveProblem::None);
    store.close();
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("a"), 3);
}

TEST_F(PrefsFixture, AFullDiskFailsTheFlushSaysWhyAndKeepsTheWrites) {
    PreferencesStore store(file);
    store.set_int("LevelLock", 1);
    // The file gets its first pages here, before the limit applies, so what fails later is growth
    // and not creation.
    ASSERT_TRUE(store.flush());
    store.limit_pages_for_test(1);  // not a page more than the file has
    store.set_int("LevelLock", 2);
    // Too long for the room left in the pages the file has, so saving it needs new ones.
    store.set_string("big", std::string(20000, 'x'));
    // The second attempt shows that the first left nothing half done: the same two writes are
    // pending and the same message appears.
    for (int attempt = 0; attempt < 2; ++attempt) {
        engine::LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains("database or disk is full; 2 writes stay pending", engine::LogLevel::Error));
        EXPECT_EQ(store.save_problem(), engine::SaveProblem::DiskFull);
        EXPECT_EQ(store.save_error(), "database or disk is full");
        EXPECT_EQ(store.pending_count(), 2u);
    }
    EXPECT_EQ(store.get_int("LevelLock"), 2);

    store.limit_pages_for_test(1 << 20);  // room again
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.save_problem(), engine::SaveProblem::None);
    EXPECT_EQ(store.save_error(), "");
    store.set_int("LevelLock", 3);
    store.limit_pages_for_test(1);
    store.set_string("bigger", std::string(40000, 'y'));
    // Called directly because a destructor has no way to return the result.
    EXPECT_FALSE(store.close()) << "a close that cannot save says so";
    EXPECT_EQ(store.pending_count(), 2u);

    PreferencesStore reopened(file);
    // The 3 would have fitted in the place of the 2, yet the file still has the 2. The pending
    // writes are saved together or not at all, so the long string that did not fit held this one
    // back.
    EXPECT_EQ(reopened.get_int("LevelLock"), 2);
    EXPECT_EQ(reopened.get_string("big").size(), 20000u);
}

// A store that can be read but not written: what it holds is read, writes stay pending and are
// saved once it can be written again.
struct Unwritable {
    const char* name;
    // Says whether a store is saved before the condition applies. With a file, open succeeds for
    // reading only; without one, it fails.
    bool has_file;
    // Expected both right after the open and after a failed flush.
    engine::SaveProblem problem;
    // Makes the file unwritable until the returned guard is gone.
    std::function<std::shared_ptr<void>(const std::filesystem::path& dir, const std::filesystem::path& file)> apply;
};
// Googletest finds this by the argument's type and uses it in its messages; otherwise it would
// print the struct as raw bytes.
void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

// Sets `perms` on the path and returns a guard that puts `restored` back. The modes have to bind
// root as well, so the guard also owns a FileModesApply.
std::shared_ptr<void> chmod_until_released(const std::filesystem::path& p, std::filesystem::perms perms,
                                           std::filesystem::perms restored) {
    std::filesystem::permissions(p, perms);
    auto modes = std::make_shared<test::FileModesApply>();
    // The int only gives the pointer something to own; the work is in the deleter, which runs when
    // the last copy of the guard goes. By then the deleter holds the only reference to `modes`, so
    // the reset brings the capabilities back before the permissions are restored. The lambda is
    // mutable because it resets its own copy.
    return std::shared_ptr<void>(new int(0), [p, restored, modes](int* i) mutable {
        modes.reset();
        std::filesystem::permissions(p, restored);
        delete i;
    });
}

class UnwritableStore : public PrefsFixture, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableStore, IsReadAndItsWritesWaitUntilItCanBeWritten) {
    const Unwritable& c = GetParam();
    // Saved by the destructor at the end of this block, while the file can still be written.
    if (c.has_file) {
        PreferencesStore store(file);
        store.set_int("LevelLock", 5);
        store.set_float("MusicVol", 0.5f);
    }
    {
        // Lives outside the guard's block, so the same store object sees the file turn writable
        // again before it is closed.
        PreferencesStore store;
        {
            const auto guard = c.apply(dir.path(), file);
            engine::LogCapture log;
            EXPECT_EQ(store.open(file), c.has_file);
            EXPECT_EQ(store.is_read_only(), c.has_file);
            EXPECT_EQ(store.save_problem(), c.problem) << store.save_error();
            if (c.has_file) {
                EXPECT_TRUE(log.contains("progress will not be saved", engine::LogLevel::Error));
            }
            EXPECT_EQ(store.get_int("LevelLock"), c.has_file ? 5 : 0) << "the saved progress is read";
            EXPECT_EQ(store.get_float("MusicVol"), c.has_file ? 0.5f : 0.0f);
            // Taken after the open has logged its error; comparing with it later shows that two
            // failed flushes added no line.
            const std::size_t said = log.lines().size();

            store.set_int("LevelLock", 6);
            store.remove("MusicVol");
            EXPECT_FALSE(store.flush());
            // With a file there is the write of LevelLock and the removal of MusicVol. Without one
            // MusicVol never existed, so its removal counts for nothing and one write remains.
            EXPECT_EQ(store.pending_count(), c.has_file ? 2u : 1u);
            EXPECT_EQ(store.save_problem(), c.problem);
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(log.lines().size(), said) << "said once, when opened";
            EXPECT_FALSE(store.has_key("MusicVol")) << "a flush that read the file again kept the removal";
        }
        // In the case without a file this close also has to create it, since the open above
        // failed.
        EXPECT_TRUE(store.close()) << "the close saves what is pending once the file can be written";
    }
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("LevelLock"), 6);
    EXPECT_FALSE(reopened.has_key("MusicVol"));
}

// The name of each case becomes part of its test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Prefs, UnwritableStore,
    ::testing::Values(
        Unwritable{"read_only_file", true, engine::SaveProblem::ReadOnly,
                   [](const std::filesystem::path&, const std::filesystem::path& file) {
                       using P = std::filesystem::perms;
                       // The folder stays writable, so only the file's own mode stands in the way
                       // here.
                       return chmod_until_released(file, P::owner_read | P::group_read | P::others_read,
                                                   P::owner_read | P::owner_write);
                   }},
        Unwritable{"read_only_folder", true, engine::SaveProblem::ReadOnly,
                   [](const std::filesystem::path& dir, const std::filesystem::path&) {
                       using P = std::filesystem::perms;
                       // The file itself keeps its write permission. SQLite also needs to create
                       // its journal beside the database, and the folder does not allow that.
                       return chmod_until_released(dir, P::owner_read | P::owner_exec, P::owner_all);
                   }},
        Unwritable{"read_only_folder_without_file", false, engine::SaveProblem::ReadOnly,
                   [](const std::filesystem::path& dir, const std::filesystem::path&) {
                       using P = std::filesystem::perms;
                       // Same modes as the case above, but here the database file itself cannot be
                       // created, so there is nothing to read either.
                       return chmod_until_released(dir, P::owner_read | P::owner_exec, P::owner_all);
                   }},
        Unwritable{"full_disk", true, engine::SaveProblem::DiskFull,
                   [](const std::filesystem::path&, const std::filesystem::path&) {
                       // With a limit of zero even a write inside the file's present size fails,
                       // as the limit applies to the offset written to. The cast to void keeps the
                       // original owner, so the FileSizeLimit destructor still runs when the guard
                       // goes.
                       return std::static_pointer_cast<void>(std::make_shared<test::FileSizeLimit>(0));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFixture, AWholeNumberStoredAsRealReadsAsAnInt) {
    struct Case {
        const char* key;
        const char* sql_value;
        std::int32_t as_int;
    };
    // A fraction, as in 5.5, or a size beyond 32 bits, as in 1e10, makes the int read 0. 16777216
    // is 2 to the 24th, up to which a float holds every whole number, and is accepted.
    // 2147483647.0 is whole and fits 32 bits, but a float rounds it to 2147483648, and it reads as
    // 0.
    const std::vector<Case> cases = {
        {"whole", "5.0", 5},
        {"negative", "-3.0", -3},
        {"zero", "0.0", 0},
        {"largest_exact", "16777216.0", 16777216},
        {"half", "5.5", 0},
        {"fraction", "-0.25", 0},
        {"huge", "1e10", 0},
        {"int_max_as_real", "2147483647.0", 0},
    };
    make_store_with([&](sqlite3* db) {
        for (const Case& c : cases) {
            // The value goes in without quotes, so SQLite parses it as a number, and the decimal
            // point or exponent makes it a REAL.
            const std::string sql = std::string("INSERT INTO kv VALUES('") + c.key + "', " + c.sql_value + ")";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        // Without a decimal point this row is an INTEGER, which checks the opposite direction.
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES('int', 7)", nullptr, nullptr, nullptr), SQLITE_OK);
    });
    PreferencesStore store(file);
    for (const Case& c : cases) {
        EXPECT_EQ(store.get_int(c.key), c.as_int) << c.key;
        EXPECT_EQ(store.get_float(c.key), std::stof(c.sql_value)) << c.key << " is still a float";
    }
    EXPECT_EQ(store.get_float("int"), 0.0f) << "an int does not read as a float";
}

// --- files that are not a store ---

void make_valid_store(const std::filesystem::path& p) {
    PreferencesStore store(p);
    // About 60000 bytes of values spread over many pages, so a file cut in half really loses some.
    // "key1", which the corrupt-file test looks for, is among them.
    for (int i = 0; i < 300; ++i) store.set_string("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store.flush();
}

void run_sql(const std::filesystem::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Writes a file the fuzzer found, as kept with its seeds.
std::function<void(const std::filesystem::path&)> copy_of(const char* name) {
    return [name](const std::filesystem::path& p) {
        // The samples are read from the source tree, so the variable has to be set for these
        // cases; when it is not, they fail and are not skipped.
        const char* source = std::getenv("SCHOOLDAY_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "SCHOOLDAY_SOURCE_DIR is not set";
        test::write_file(p, test::read_file(std::filesystem::path(source) / "fuzz/corpus/prefs" / name));
    };
}

struct BadFile {
    const char* name;
    // Writes the whole bad file at the given path, which is still free because no store has been
    // opened there yet.
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class CorruptFile : public PrefsFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(CorruptFile, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // Read before any store touches the path, to compare with the copy kept aside.
    const std::string original = test::read_file(file);
    ASSERT_FALSE(original.empty());

    engine::LogCapture log;
    {
        PreferencesStore store(file);
        // A bad file does not keep the store shut: it is set aside, and a new store opens under
        // the same name.
        ASSERT_TRUE(store.is_open());
        // Several of the bad files do hold "key1", so its absence shows that no values were
        // carried over from them.
        EXPECT_FALSE(store.has_key("key1"));
        store.set_int("fresh", 7);
        store.flush();
    }
    std::vector<std::filesystem::path> asides;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("preferences.sqlite3.corrupt-")) asides.push_back(e.path());
    ASSERT_EQ(asides.size(), 1u);
    // The file is kept byte for byte, so whatever can still be recovered from it remains
    // available.
    EXPECT_EQ(test::read_file(asides[0]), original);
    EXPECT_TRUE(log.contains(file.string() + " is not valid", engine::LogLevel::Error));
    // The log gives the new name as well, which is how a user can find the old data.
    EXPECT_TRUE(log.contains(asides[0].string(), engine::LogLevel::Error));

    // The replacement has to pass the same checks on its next open, or the saved value would be
    // set aside in turn.
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("fresh"), 7);
}

// Several makers start from a valid store and change one thing, so that one change is what the
// rejection rests on. The others were never a store of this kind.
INSTANTIATE_TEST_SUITE_P(
    Prefs, CorruptFile,
    ::testing::Values(
        BadFile{"truncated",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    // The header still counts the pages that were cut off, so it no longer agrees
                    // with the file's size.
                    std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
                }},
        BadFile{"random_bytes",
                [](const std::filesystem::path& p) {
                    // A fixed seed gives the same bytes on every run, so a failure can be
                    // repeated.
                    std::mt19937 rng(7);
                    std::string bytes(8192, '\0');
                    for (char& c : bytes) c = static_cast<char>(rng());
                    test::write_file(p, bytes);
                }},
        BadFile{"short_text", [](const std::filesystem::path& p) { test::write_file(p, "not a database\n"); }},
        BadFile{"other_schema",
                [](const std::filesystem::path& p) { run_sql(p, "CREATE TABLE scores(name TEXT, points INT)"); }},
        BadFile{"same_table_other_owner",
                [](const std::filesystem::path& p) {
                    // The table has the right name and columns, but application_id and
                    // user_version stay at SQLite's default of 0, so the table alone does not make
                    // the file a store.
                    run_sql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
                }},
        BadFile{"wrong_version",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    run_sql(p, "PRAGMA user_version=2");
                }},
        // A schema holding more than the kv table would run or keep what the file brings.
        BadFile{"trigger",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    // In an accepted file this would empty the table after each insert, the
                    // store's own writes included.
                    run_sql(p, "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END");
                }},
        BadFile{"index",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    run_sql(p, "CREATE INDEX by_value ON kv(value)");
                }},
        BadFile{"view",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    run_sql(p, "CREATE VIEW everything AS SELECT * FROM kv");
                }},
        BadFile{"extra_table",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    run_sql(p, "CREATE TABLE notes(x)");
                }},
        BadFile{"kv_table_with_a_default",
                [](const std::filesystem::path& p) {
                    run_sql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value DEFAULT (random())) WITHOUT ROWID;"
                               " PRAGMA application_id=1396990329; PRAGMA user_version=1;"
                               " INSERT INTO kv VALUES('key1', 1)");
                }},
        // Files that SQLite refuses with other errors than "corrupt": a header asking for a newer
        // reader or writer, damaged pages that ask for a record or memory beyond reason.
        BadFile{"schema_format_5", copy_of("schema_format_5.sqlite3")},
        BadFile{"write_version_3", copy_of("write_version_3.sqlite3")},
        BadFile{"damaged_page_too_big", copy_of("damaged_page_too_big.sqlite3")},
        BadFile{"damaged_page_out_of_memory", copy_of("damaged_page_out_of_memory.sqlite3")},
        // No schema yet, so it once passed for an empty file and took the store's first writes,
        // and the next open set it aside with them (its header counts a page no table uses).
        BadFile{"no_schema_damaged", copy_of("no_schema_damaged.sqlite3")}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero-length file, and one SQLite has given a header but no schema yet (as a store that was
// being created when the game died leaves it).
TEST_F(PrefsFixture, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    for (const bool with_header : {false, true}) {
        SCOPED_TRACE(with_header ? "header only" : "zero length");
        // Clears the store left by the previous pass. On the first pass there is no file, and
        // remove just returns false.
        std::filesystem::remove(file);
        // Setting the page size writes nothing by itself; VACUUM makes SQLite write out the
        // database, which gives a file with a header and no table.
        if (with_header)
            run_sql(file, "PRAGMA page_size=512; VACUUM");
        else
            test::write_file(file, "");
        engine::LogCapture log;
        {
            PreferencesStore store(file);
            EXPECT_TRUE(store.is_open());
            store.set_int("fresh", 7);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_FALSE(log.contains("not valid"));
        // The log alone would not show a file set aside without a message, so the folder is
        // searched as well.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().string().find("corrupt"), std::string::npos) << e.path();
        EXPECT_EQ(PreferencesStore(file).get_int("fresh"), 7);
    }
}

// --- the command-line client reads what the game flushed ---

TEST_F(PrefsFixture, TheSqliteClientReadsAFlushedStore) {
    // The client is an optional tool, so a machine without it skips the test and does not fail it.
    if (!std::filesystem::exists("/usr/bin/sqlite3")) GTEST_SKIP() << "no /usr/bin/sqlite3";
    PreferencesStore store(file);
    store.set_int("LevelLock", 3);
    store.set_float("MusicVol", 0.5f);
    store.set_string("oldDateTime", "it's 9 o'clock");
    store.flush();
    // Must not show up in the output: the client sees the file, while this write is still only in
    // memory.
    store.set_int("unflushed", 1);

    const std::string command =
        "/usr/bin/sqlite3 '" + file.string() + "' \"select key, typeof(value), value from kv order by key\"";
    // The store stays open while the client runs, so this also shows that a finished flush leaves
    // no lock that would keep a reader out.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    // Waits for the client and returns its exit status. The output is read to its end first, so
    // the client cannot be left blocked on a full pipe.
    EXPECT_EQ(pclose(pipe), 0);
    // SQLite orders text by byte value, so the capitals come before "oldDateTime". The middle
    // column shows that each type is stored natively and not as text.
    EXPECT_EQ(out, "LevelLock|integer|3\nMusicVol|real|0.5\noldDateTime|text|it's 9 o'clock\n");
}

}  // namespace
