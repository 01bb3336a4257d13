// A run refuses, before anything is played, a transcript it cannot write, a data directory where the
// child's progress cannot be saved, and one that another copy of the game has open: the headless run
// exits 2 instead of playing in memory or over the other copy's progress.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <regex>

#include "app/game_start.h"
#include "app/headless_run.h"
#include "engine/core/log.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "tests/support/env_override.h"
#include "tests/support/temp_dir.h"

namespace {

// `file` is a regular file standing where the tests want a directory. It is built from `dir`, so
// `dir` has to be declared first.
struct GameStart : ::testing::Test {
    test::TempDir dir{"game_start"};
    std::filesystem::path file = dir.path / "a_file";
    engine::LogCapture log;

    void SetUp() override { std::ofstream(file) << "not a directory"; }

    // One frame of level 1, so a run that is accepted ends at once. An empty data_dir leaves the
    // choice to the environment, and an empty transcript asks for none.
    app::Options options(std::string data_dir, std::string transcript) const {
        app::Options o;
        o.headless = true;
        o.level = 1;
        o.frames = 1;
        o.data_dir = std::move(data_dir);
        o.transcript = std::move(transcript);
        return o;
    }

    // Binary, so that the bytes are compared exactly as they were written.
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(GameStart, UnusableDataDirsAndTranscriptsAreRefusedBeforeThePlay) {
    const std::string good_dir = (dir.path / "data").string();
    const std::string good_transcript = (dir.path / "t.jsonl").string();
    // Each row spoils one of the two paths and keeps the other good: the first four the data
    // directory, the last three the transcript. `named` is the part of the error that must tell
    // the user which option to mend.
    const struct {
        std::string data_dir, transcript, named;
    } cases[] = {
        {file.string(), good_transcript, "--data-dir " + file.string() + ": not a directory"},
        {(file / "below").string(), good_transcript, "--data-dir"},
        {"/dev/null", good_transcript, "--data-dir /dev/null"},
        {"/proc", good_transcript, "--data-dir /proc: progress cannot be saved there"},
        {good_dir, "/nonexistent/dir/t.jsonl", "--transcript /nonexistent/dir/t.jsonl: the file cannot be written"},
        {good_dir, dir.path.string(), "--transcript"},
        {good_dir, (file / "t.jsonl").string(), "--transcript"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data_dir + " " + c.transcript);
        const app::Options o = options(c.data_dir, c.transcript);
        {
            // This world ends before run_headless tries the same paths, so the exit code cannot
            // come from something the world still holds.
            engine::World world;
            const std::string error = app::start_game(world, o, true);
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
            // Nothing was set up: no store, no transcript, no scene to load.
            EXPECT_EQ(world.find_service<engine::PreferencesStore>(), nullptr);
            EXPECT_EQ(world.find_service<game::Transcript>(), nullptr);
        }
        EXPECT_EQ(app::run_headless(o), 2);
    }
    // Only the rows with a bad data directory pass this path, so the file would exist if the
    // transcript were opened before the directory was checked.
    EXPECT_FALSE(std::filesystem::exists(good_transcript)) << "a refused data directory is checked first";
}

TEST_F(GameStart, ASecondCopyOnTheSameDataDirIsRefusedAndTouchesNothing) {
    const std::filesystem::path data = dir.path / "data";
    const std::filesystem::path transcript = dir.path / "second.jsonl";
    // Lives to the end of the test, so its hold on the data directory covers both attempts by the
    // second copy.
    engine::World first;
    ASSERT_EQ(app::start_game(first, options(data.string(), ""), true), "");
    auto& store = first.service<engine::PreferencesStore>();
    // A value to recognise later, flushed so that it is in the file and not just in this store's
    // memory.
    store.set_int(game::keys::LevelLock, 3);
    ASSERT_TRUE(store.flush());
    {
        engine::World second;
        const std::string error = app::start_game(second, options(data.string(), transcript.string()), true);
        EXPECT_NE(error.find("School Day is already open: another copy is using " + data.string()), std::string::npos)
            << error;
        EXPECT_EQ(second.find_service<engine::PreferencesStore>(), nullptr);
        // Asked again without a transcript, the same world must give the very same text.
        EXPECT_EQ(app::start_game(second, options(data.string(), ""), true), error) << "checked once per world";
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::run_headless(options(data.string(), transcript.string())), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("schoolday: School Day is already open"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(transcript)) << "a refused copy writes no transcript";
    // A separate store object reads what is on disk, while the next check asks the first copy's
    // own store; 3 from both shows that the refused copy changed neither.
    EXPECT_EQ(engine::PreferencesStore(data / engine::preferences_file_name).get_int(game::keys::LevelLock), 3);
    EXPECT_EQ(store.get_int(game::keys::LevelLock), 3);
    EXPECT_TRUE(store.flush()) << "the first copy saves on";
}

TEST_F(GameStart, WithoutAnAbsoluteHomeOrXdgDataHomeOnlyADataDirWillDo) {
    const auto cwd = std::filesystem::current_path();
    // A relative HOME would resolve against the current folder, so that folder is made the
    // temporary one, where anything wrongly created can be looked for below.
    std::filesystem::current_path(dir.path);
    {
        test::EnvOverride home("HOME", "relative/home");
        test::EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(app::run_headless(options("", "")), 2);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                      "schoolday: there is no data directory to keep progress in: neither XDG_DATA_HOME nor HOME "
                      "is an absolute path"),
                  std::string::npos);
        // The same environment with an explicit directory plays, so the refusal above came from
        // the missing default alone.
        EXPECT_EQ(app::run_headless(options((dir.path / "data").string(), "")), 0);
    }
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. The checks above are EXPECT because a failing ASSERT would return before this line.
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "relative")) << "nothing is kept under the current folder";
    EXPECT_FALSE(std::filesystem::exists(dir.path / engine::preferences_file_name));
}

// A damaged store in a --data-dir is set aside with the same words as in the user's data directory,
// in the log and in the transcript, even under a name that is not UTF-8.
TEST_F(GameStart, ADamagedStoreInADataDirIsSetAsideAndSaysSo) {
    // Both ways to reach a store: named by the option, and found through XDG_DATA_HOME, where it
    // lies in a "schoolday" folder.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "--data-dir" : "XDG_DATA_HOME");
        // The byte 0xE9 with no continuation bytes after it is not valid UTF-8. The two rounds use
        // different folders, so the second cannot meet the store the first one set aside.
        const std::filesystem::path base = dir.path / (named ? "caf\xe9" : "xdg-caf\xe9");
        const std::filesystem::path data = named ? base : base / "schoolday";
        std::filesystem::create_directories(data);
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the run opens it.
        std::ofstream(data / engine::preferences_file_name) << "not a store at all, only some text";
        const std::filesystem::path transcript = dir.path / (named ? "named.jsonl" : "default.jsonl");
        test::EnvOverride xdg("XDG_DATA_HOME", base.string());
        engine::LogCapture seen;
        EXPECT_EQ(app::run_headless(options(named ? data.string() : "", transcript.string())), 0);
        // The match stops at ".corrupt-" because the rest of the name is left open here. The log
        // carries the path with its raw byte, unlike the transcript below.
        EXPECT_TRUE(seen.contains("; kept it as " + (data / engine::preferences_file_name).string() + ".corrupt-",
                                  engine::LogLevel::Error));
        const std::string lines = read(transcript);
        EXPECT_NE(lines.find("kept it as"), std::string::npos);
        // Looks for the six characters of the JSON escape, a backslash and "ufffd", not for an
        // encoded U+FFFD.
        EXPECT_NE(lines.find("caf\\ufffd"), std::string::npos) << "the name's bad byte, as JSON";
        EXPECT_EQ(lines.find('\xe9'), std::string::npos);
    }
}

TEST_F(GameStart, UsableOnesAreMadeAndOpened) {
    // Neither "new" nor "data" exists yet, so both levels have to be created.
    const std::filesystem::path data = dir.path / "new" / "data";
    const std::filesystem::path transcript = dir.path / "t.jsonl";
    std::ofstream(transcript) << "an older run\n";
    engine::World world;
    ASSERT_EQ(app::start_game(world, options(data.string(), transcript.string()), true), "");
    auto* store = world.find_service<engine::PreferencesStore>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->is_open());
    EXPECT_EQ(store->path(), data / engine::preferences_file_name);
    world.find_service<game::Transcript>()->record("probe");
    // Read while the world still has the transcript open, so the probe must have reached the file
    // by the time record returned.
    std::ifstream in(transcript);
    const std::string first((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(first.find("an older run"), std::string::npos) << "the transcript starts afresh";
    EXPECT_NE(first.find("\"event\":\"probe\""), std::string::npos);
}

}  // namespace

namespace {

// The demo without a display ends with one line that says what happened.
TEST_F(GameStart, ASummaryEndsTheRunWithTheLevelWhetherItIsCompleteAndBothTimes) {
    struct Case {
        long long frames;  // 0: play to the end
        const char* outcome;
    };
    for (const Case c : {Case{0, "complete"}, Case{60, "not complete"}}) {
        SCOPED_TRACE(c.outcome);
        // A data directory for each case, summary0 and summary60, so the completed first run
        // leaves no progress for the second to start from.
        app::Options o = options((dir.path / ("summary" + std::to_string(c.frames))).string(), "");
        o.autoplay = true;
        o.summary = true;
        o.frames = c.frames;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(app::run_headless(o), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        // regex_match takes in the whole output, so a second line or a missing line end fails the
        // check.
        EXPECT_TRUE(std::regex_match(out, std::regex(std::string("level 1: ") + c.outcome +
                                                     ", play time [0-9]+\\.[0-9] s, wall time [0-9]+\\.[0-9] s\n")))
            << out;
    }
    // Times are rounded to one decimal, not cut: 61.26 gives 61.3 and 0.04 gives 0.0.
    EXPECT_EQ(app::summary_line(20, true, 61.26, 0.04), "level 20: complete, play time 61.3 s, wall time 0.0 s");
}

}  // namespace
