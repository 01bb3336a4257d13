#include "engine/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

using engine::PreferencesStore;

struct TypedCase {
    const char* key;
    enum Kind { Int, Float, String } kind;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

TypedCase I(const char* key, std::int32_t v) { return {key, TypedCase::Int, v, 0.0f, ""}; }
TypedCase F(const char* key, float v) { return {key, TypedCase::Float, 0, v, ""}; }
TypedCase S(const char* key, std::string v) { return {key, TypedCase::String, 0, 0.0f, std::move(v)}; }

// Each key reads back its own value and the absent default through the other two getters.
void expect_reads(const PreferencesStore& store, const TypedCase& c) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.has_key(c.key));
    EXPECT_EQ(store.get_int(c.key), c.kind == TypedCase::Int ? c.i : 0);
    EXPECT_EQ(store.get_float(c.key), c.kind == TypedCase::Float ? c.f : 0.0f);
    EXPECT_EQ(store.get_string(c.key), c.kind == TypedCase::String ? c.s : "");
}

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
    test::TempDir dir;
    std::filesystem::path file = dir / engine::preferences_file_name;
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
    PreferencesStore reopened(file);
    for (const auto& c : typed_cases()) expect_reads(reopened, c);
    EXPECT_FALSE(reopened.has_key("never"));
}

TEST_F(PrefsFixture, RewritingAKeyWithAnotherTypeReplacesTheType) {
    {
        PreferencesStore store(file);
        store.set_int("k", 5);
        store.flush();
        store.set_string("k", "five");
        EXPECT_EQ(store.get_int("k"), 0);
        store.flush();
    }
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("k"), 0);
    EXPECT_EQ(reopened.get_string("k"), "five");
}

TEST_F(PrefsFixture, KeysAndValuesThatLookLikeSqlRoundTrip) {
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
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), static_cast<int>(texts.size()));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The child writes "flushed", flushes, writes "pending" and then dies; only a normal close keeps
// the pending write.
TEST_F(PrefsFixture, UnflushedWritesAreLostOnlyWhenTheProcessDies) {
    for (const bool close_normally : {false, true}) {
        SCOPED_TRACE(close_normally ? "normal close" : "crash");
        const auto path = dir / (close_normally ? "closed.sqlite3" : "crashed.sqlite3");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto* store = new PreferencesStore(path);
            store->set_int("flushed", 1);
            store->flush();
            store->set_int("pending", 2);
            if (close_normally) delete store;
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
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.set_int("b", 2);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains("stay pending", engine::LogLevel::Error));
    }
    EXPECT_EQ(store.pending_count(), 1u);
    EXPECT_EQ(store.get_int("b"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.flush());
    store.close();
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("b"), 2);
}

TEST_F(PrefsFixture, FlushListenersHearEachFlushCallButNotTheClose) {
    PreferencesStore store(file);
    int heard = 0, removed_heard = 0;
    store.add_flush_listener([&] { ++heard; });
    const int id = store.add_flush_listener([&] { ++removed_heard; });
    store.flush();  // nothing pending: still a flush the game asked for
    store.remove_flush_listener(id);
    store.set_int("x", 1);
    store.flush();
    store.set_int("x", 2);
    store.close();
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
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.get_float("SoundVol"), 1.0f);
    EXPECT_EQ(store.flush_count(), 1);
}

TEST_F(PrefsFixture, WritesMadeBeforeOpeningStayPendingOverTheFile) {
    {
        PreferencesStore store(file);
        store.set_int("a", 1);
        store.set_int("b", 1);
    }
    PreferencesStore store;
    store.set_int("b", 2);
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.get_int("a"), 1);
    EXPECT_EQ(store.get_int("b"), 2);
    EXPECT_EQ(store.pending_count(), 1u);
}

TEST_F(PrefsFixture, AnUnopenablePathIsLeftAloneAndTheStoreRunsInMemory) {
    std::filesystem::create_directory(file);  // a directory where the file should be
    engine::LogCapture log;
    PreferencesStore store(file);
    EXPECT_FALSE(store.is_open());
    EXPECT_TRUE(log.contains(file.string(), engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    store.set_int("a", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.get_int("a"), 3);
}

// --- files that are not a store ---

void make_valid_store(const std::filesystem::path& p) {
    PreferencesStore store(p);
    for (int i = 0; i < 300; ++i) store.set_string("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store.flush();
}

void run_sql(const std::filesystem::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class CorruptFile : public PrefsFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(CorruptFile, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    const std::string original = test::read_file(file);
    ASSERT_FALSE(original.empty());

    engine::LogCapture log;
    {
        PreferencesStore store(file);
        ASSERT_TRUE(store.is_open());
        EXPECT_FALSE(store.has_key("key1"));
        store.set_int("fresh", 7);
        store.flush();
    }
    std::vector<std::filesystem::path> asides;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("preferences.sqlite3.corrupt-")) asides.push_back(e.path());
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(test::read_file(asides[0]), original);
    EXPECT_TRUE(log.contains(file.string() + " is not valid", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains(asides[0].string(), engine::LogLevel::Error));

    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.get_int("fresh"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, CorruptFile,
    ::testing::Values(
        BadFile{"truncated",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
                }},
        BadFile{"random_bytes",
                [](const std::filesystem::path& p) {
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
                    run_sql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
                }},
        BadFile{"wrong_version",
                [](const std::filesystem::path& p) {
                    make_valid_store(p);
                    run_sql(p, "PRAGMA user_version=2");
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFixture, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    test::write_file(file, "");
    engine::LogCapture log;
    PreferencesStore store(file);
    EXPECT_TRUE(store.is_open());
    EXPECT_FALSE(log.contains("not valid"));
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find("corrupt"), std::string::npos) << e.path();
}

// --- the command-line client reads what the game flushed ---

TEST_F(PrefsFixture, TheSqliteClientReadsAFlushedStore) {
    if (!std::filesystem::exists("/usr/bin/sqlite3")) GTEST_SKIP() << "no /usr/bin/sqlite3";
    PreferencesStore store(file);
    store.set_int("LevelLock", 3);
    store.set_float("MusicVol", 0.5f);
    store.set_string("oldDateTime", "it's 9 o'clock");
    store.flush();
    store.set_int("unflushed", 1);

    const std::string command =
        "/usr/bin/sqlite3 '" + file.string() + "' \"select key, typeof(value), value from kv order by key\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, "LevelLock|integer|3\nMusicVol|real|0.5\noldDateTime|text|it's 9 o'clock\n");
}

}  // namespace
