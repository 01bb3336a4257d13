#include "engine/prefs/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/prefs/preferences_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

// Sets or clears an environment variable for the scope.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsDataDir, FollowsXdgDataHomeElseHomeAndIsCreated) {
    test::StoreDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    struct Case {
        std::optional<std::string> xdg_value;
        std::filesystem::path expected;
    } cases[] = {
        {xdg, dir / "xdg/schoolday/"},
        {std::nullopt, dir / "home/.local/share/schoolday/"},
        {"", dir / "home/.local/share/schoolday/"},
        {"relative/data", dir / "home/.local/share/schoolday/"},  // relative values are ignored
    };
    EnvOverride home_env("HOME", home);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg_value.value_or("(unset)"));
        EnvOverride xdg_env("XDG_DATA_HOME", c.xdg_value);
        EXPECT_EQ(engine::default_data_dir(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(engine::default_preferences_path(), c.expected / "preferences.sqlite3");
    }
}

}  // namespace
