// The headless run's exit when progress cannot be saved: refused at the start (2) in a --data-dir that
// cannot be written, and ending with 6 when the user's own data directory turns out not to be.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/headless_run.h"
#include "app/options.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"
#include "tests/engine/prefs/file_limits.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/support/env_override.h"

namespace {

struct RunCase {
    const char* name;
    bool data_dir_given;  // else the data directory is the user's, under XDG_DATA_HOME
    // Keeps the data directory from being written until the returned guard is gone.
    std::function<std::shared_ptr<void>(const std::filesystem::path& dir)> apply;
    int exit_code;
    const char* message;  // in the error output; "" for none (and the run's writes are in the file)
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class UnsavedRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(UnsavedRun, EndsWithItsOwnExitCode) {
    const RunCase& c = GetParam();
    test::StoreDir root;
    const std::filesystem::path dir = root / "schoolday";
    std::filesystem::create_directories(dir);
    {
        engine::PreferencesStore store(dir / engine::preferences_file_name);
        store.set_int(game::keys::LevelLock, 4);
    }
    app::Options options;
    options.headless = true;
    options.level = 2;
    options.frames = 30;
    if (c.data_dir_given) options.data_dir = dir.string();
    test::EnvOverride xdg("XDG_DATA_HOME", root.path().string());
    int code = -1;
    std::string errors;
    {
        const auto guard = c.apply(dir);
        ::testing::internal::CaptureStderr();
        code = app::run_headless(options);
        errors = ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(code, c.exit_code) << errors;
    if (!c.message) return;  // a file size limit also keeps the captured error output from its file
    if (*c.message) {
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    } else {
        EXPECT_EQ(errors.find("could not be saved"), std::string::npos) << errors;
        EXPECT_EQ(engine::PreferencesStore(dir / engine::preferences_file_name).get_int(game::keys::SelectedLevel), 2);
    }
}

std::shared_ptr<void> nothing(const std::filesystem::path&) { return {}; }

std::shared_ptr<void> read_only_folder(const std::filesystem::path& dir) {
    using P = std::filesystem::perms;
    std::filesystem::permissions(dir, P::owner_read | P::owner_exec);
    auto modes = std::make_shared<test::FileModesApply>();
    return std::shared_ptr<void>(new int(0), [dir, modes](int* i) mutable {
        modes.reset();
        std::filesystem::permissions(dir, P::owner_all);
        delete i;
    });
}

std::shared_ptr<void> full_disk(const std::filesystem::path&) {
    return std::static_pointer_cast<void>(std::make_shared<test::FileSizeLimit>(0));
}

INSTANTIATE_TEST_SUITE_P(App, UnsavedRun,
                         ::testing::Values(RunCase{"saved", true, nothing, 0, ""},
                                           RunCase{"read_only_data_dir", true, read_only_folder, 2,
                                                   "progress cannot be saved there (the save file is read-only: "},
                                           RunCase{
                                               "read_only_user_data_dir", false, read_only_folder, 6,
                                               "schoolday: progress could not be saved: the save file is read-only"},
                                           RunCase{"full_disk_data_dir", true, full_disk, 2, nullptr},
                                           RunCase{"full_disk_user_data_dir", false, full_disk, 6, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
