/*
 * Picks the per-user data directory from the environment, falling back to the password database
 * and then the working directory, and creates it.
 */
#include "engine/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

std::filesystem::path home_dir() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A missing entry also returns 0, with found left null. pw_dir points into buf, so the
    // returned path copies it.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path default_data_dir() {
    std::filesystem::path base;
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else
        base = home_dir() / ".local" / "share";
    // The empty last component makes the path end in a slash.
    std::filesystem::path dir = base / "schoolday" / "";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log_error("cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace engine
