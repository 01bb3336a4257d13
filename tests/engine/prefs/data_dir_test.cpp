/*
 * Checks how the data directory is chosen from the environment and how a folder lock behaves
 * between scopes, processes and started programs. The directory test runs a table of environment
 * values with the working folder moved into a temporary one, where a value wrongly taken as
 * relative would leave a trace. The lock tests fork real processes and use pipes in two ways: to
 * learn that a child has reached a given state, and to keep it alive until the test lets go. A
 * child therefore has to be released or killed first and waited for afterwards.
 */
#include "engine/prefs/data_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/prefs/preferences_store.h"
#include "tests/engine/prefs/file_limits.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/support/env_override.h"

namespace {

using test::EnvOverride;

// Relative values are invalid by the XDG rules: ignored, never taken from the current folder.
TEST(PrefsDataDir, FollowsAnAbsoluteXdgDataHomeElseAnAbsoluteHome) {
    test::StoreDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    struct Case {
        // No value means the variable is unset, a separate case from one set to an empty string;
        // with a usable HOME both lead to the same fallback.
        std::optional<std::string> xdg_value, home_value;
        std::filesystem::path expected;  // empty: no data directory
    } cases[] = {
        {xdg, home, dir / "xdg/schoolday/"},
        {std::nullopt, home, dir / "home/.local/share/schoolday/"},
        {"", home, dir / "home/.local/share/schoolday/"},
        {"relative/data", home, dir / "home/.local/share/schoolday/"},
        {xdg, "relative/home", dir / "xdg/schoolday/"},
        {std::nullopt, "relative/home", {}},
        {"relative/data", ".", {}},
    };
    const auto cwd = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is moved once here and put back after
    // the loop.
    std::filesystem::current_path(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg_value.value_or("(unset)") + " " + c.home_value.value_or("(unset)"));
        EnvOverride home_env("HOME", c.home_value);
        EnvOverride xdg_env("XDG_DATA_HOME", c.xdg_value);
        // Path equality counts a trailing slash as an extra empty element, so the returned
        // directory has to end in a slash as the table's paths do.
        EXPECT_EQ(engine::default_data_dir(), c.expected);
        if (!c.expected.empty()) {
            // Nothing in the test creates these folders, so finding them shows that the call did.
            EXPECT_TRUE(std::filesystem::is_directory(c.expected));
            EXPECT_EQ(engine::default_preferences_path(), c.expected / "preferences.sqlite3");
        }
    }
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(std::filesystem::exists(dir / "relative")) << "nothing was made under the current folder";
    EXPECT_FALSE(std::filesystem::exists(dir / ".local"));
}

using State = engine::FolderLock::State;

// Holds `dir` in a child process until it is killed or the returned pipe is closed.
pid_t hold_in_child(const std::filesystem::path& dir, int& release_fd) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's own copy of the write end must go, or its read below would never see the end
        // of the pipe after the parent closes the other copy.
        close(release[1]);
        engine::FolderLock lock(dir);
        const char state = lock.state() == State::Held ? 'h' : 'x';
        // This byte tells the parent that the attempt to lock is over; before it arrives, a check
        // in the parent would race with the child.
        [[maybe_unused]] const auto written = write(ready[1], &state, 1);
        char c;
        [[maybe_unused]] const auto got = read(release[0], &c, 1);
        // Leaves without running destructors or the exit handlers copied from the test process.
        _exit(0);
    }
    // With this copy closed, a child that dies before reporting makes the read below return 0
    // instead of blocking for good.
    close(ready[1]);
    close(release[0]);
    char state = 0;
    const bool held = read(ready[0], &state, 1) == 1 && state == 'h';
    close(ready[0]);
    release_fd = release[1];
    return held ? pid : -1;
}

// Sending a signal does not wait for its effect, so callers need this before they check what a
// dead child left behind.
int wait_for(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(PrefsFolderLock, OneHolderAtATimeAndADeadOneHoldsNothing) {
    test::StoreDir dir;
    {
        engine::FolderLock first(dir.path());
        EXPECT_EQ(first.state(), State::Held);
        EXPECT_EQ(first.dir(), dir.path());
        EXPECT_EQ(engine::FolderLock(dir.path()).state(), State::Busy) << "a second lock in the same process";
    }
    EXPECT_EQ(engine::FolderLock(dir.path()).state(), State::Held) << "released when the holder goes";

    // Another process, killed while it holds the directory: the system releases the lock.
    int release = -1;
    const pid_t pid = hold_in_child(dir.path(), release);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(engine::FolderLock(dir.path()).state(), State::Busy);
    kill(pid, SIGKILL);
    wait_for(pid);
    close(release);
    EXPECT_EQ(engine::FolderLock(dir.path()).state(), State::Held);
    EXPECT_TRUE(std::filesystem::exists(dir / engine::lock_file_name));
}

// A program the game starts (the browser for an address) must not keep the lock after the game ends.
TEST(PrefsFolderLock, AProgramStartedMeanwhileDoesNotInheritIt) {
    test::StoreDir dir;
    int release[2], started[2];
    ASSERT_EQ(pipe(release), 0);
    // Close-on-exec makes this pipe a start signal: a successful exec closes the child's write
    // end. The release pipe lacks the flag.
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    pid_t program = -1;
    {
        engine::FolderLock lock(dir.path());
        ASSERT_EQ(lock.state(), State::Held);
        program = fork();
        if (program == 0) {
            // Waits on the pipe, as long as the test keeps its end open.
            dup2(release[0], STDIN_FILENO);
            // Otherwise cat would hold a write end of its own standard input and never reach its
            // end.
            close(release[1]);
            execlp("cat", "cat", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(release[0]);
        close(started[1]);
        char c;
        ASSERT_EQ(read(started[0], &c, 1), 0) << "the program is running once the pipe closes at its start";
        close(started[0]);
    }
    EXPECT_EQ(engine::FolderLock(dir.path()).state(), State::Held) << "the started program holds it";
    // Must come before the wait: cat ends only once its input does.
    close(release[1]);
    wait_for(program);
}

TEST(PrefsFolderLock, AFolderThatMayNotBeWrittenLocksItsFileFromBeforeOrNothing) {
    using P = std::filesystem::perms;
    test::StoreDir dir;
    const auto with_file = dir / "with_file", without = dir / "without";
    std::filesystem::create_directories(with_file);
    std::filesystem::create_directories(without);
    { engine::FolderLock made(with_file); }
    // Read and search rights let a process open what is already in the folder but not create a
    // file there, which is the difference between the two folders.
    for (const auto& d : {with_file, without}) std::filesystem::permissions(d, P::owner_read | P::owner_exec);
    {
        test::FileModesApply modes;
        engine::FolderLock first(with_file);
        EXPECT_EQ(first.state(), State::Held);
        EXPECT_EQ(engine::FolderLock(with_file).state(), State::Busy);
        engine::FolderLock none(without);
        EXPECT_EQ(none.state(), State::Unavailable);
        EXPECT_NE(none.error().find("Permission denied"), std::string::npos) << none.error();
    }
    for (const auto& d : {with_file, without}) std::filesystem::permissions(d, P::owner_all);
}

}  // namespace
