#include "engine/prefs/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/prefs/preferences_store.h"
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
    std::filesystem::current_path(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg_value.value_or("(unset)") + " " + c.home_value.value_or("(unset)"));
        EnvOverride home_env("HOME", c.home_value);
        EnvOverride xdg_env("XDG_DATA_HOME", c.xdg_value);
        EXPECT_EQ(engine::default_data_dir(), c.expected);
        if (!c.expected.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(c.expected));
            EXPECT_EQ(engine::default_preferences_path(), c.expected / "preferences.sqlite3");
        }
    }
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(std::filesystem::exists(dir / "relative")) << "nothing was made under the current folder";
    EXPECT_FALSE(std::filesystem::exists(dir / ".local"));
}

}  // namespace
