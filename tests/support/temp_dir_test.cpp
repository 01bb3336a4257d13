// The tests' temporary directories leave nothing in the temporary folder: not the parent of a
// parameterised test's directory, not what a store still open writes, not a directory never
// destroyed before the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <new>

#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The entry of the temporary folder that holds `path`.
fs::path top_entry(const fs::path& path) {
    const fs::path tmp = fs::temp_directory_path();
    // Only the first component below the temporary folder counts: for /tmp/a/b the relative path
    // is a/b, giving /tmp/a.
    return tmp / *fs::relative(path, tmp).begin();
}

bool any_entry_starting(const std::string& start) {
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        if (entry.path().filename().string().starts_with(start)) return true;
    return false;
}

class TempDirOfAParameterisedTest : public ::testing::TestWithParam<int> {};

TEST_P(TempDirOfAParameterisedTest, IsOneFolderOfTheTemporaryFolderAndGoesWhole) {
    fs::path made;
    {
        test::TempDir dir("support_param");
        made = dir.path;
        std::ofstream(dir.path / "file") << "x";
        // The parameterised name holds slashes; had they stayed in the path, the directory would
        // be nested and its top entry would be a parent.
        EXPECT_EQ(top_entry(made), made);
    }
    // Looks at the top entry, since a leftover parent would go unnoticed if only the directory
    // itself were checked.
    EXPECT_FALSE(fs::exists(top_entry(made))) << top_entry(made);
}

INSTANTIATE_TEST_SUITE_P(Both, TempDirOfAParameterisedTest, ::testing::Values(1, 2));

TEST(TempDir, TwoInOneTestAreApart) {
    // Prefix, process and test name are equal here, so only the running count tells the two paths
    // apart.
    test::TempDir a("support_two"), b("support_two");
    EXPECT_NE(a.path, b.path);
}

TEST(TempDir, AStoreClosedAfterItsDirectoryWentBringsNothingBack) {
    engine::LogCapture quiet;
    engine::PreferencesStore store;
    fs::path made;
    {
        test::TempDir dir("support_store");
        made = dir.path;
        ASSERT_TRUE(store.open(dir.path / engine::preferences_file_name));
        store.set_int("LevelLock", 3);
        ASSERT_TRUE(store.flush());
        // Left unflushed on purpose, so the store still holds a newer value than its file when the
        // directory goes.
        store.set_int("LevelLock", 4);
    }
    store.close();
    EXPECT_FALSE(fs::exists(made));
}

TEST(TempDirDeathTest, OneNeverDestroyedGoesWhenTheProgramEnds) {
    const std::string prefix = "support_kept_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    ASSERT_FALSE(any_entry_starting(prefix));
    // The child's exit runs static destructors, which remove the recorded directory, while the
    // placement-new object's own destructor never runs. Code 0 proves the directory existed first.
    // The parent searches by prefix because the full name holds the child's process id.
    EXPECT_EXIT(
        {
            alignas(test::TempDir) static unsigned char room[sizeof(test::TempDir)];
            auto* kept = new (room) test::TempDir(prefix);  // never destroyed
            std::ofstream(kept->path / "file") << "x";
            std::exit(any_entry_starting(prefix) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(any_entry_starting(prefix));
}

}  // namespace
