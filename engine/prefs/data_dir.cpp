#include "engine/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

bool absolute(const char* path) { return path && *path == '/'; }

// A HOME that is set wins over the account's entry, as for every other program of the session; a
// relative one would put the files under whatever folder the game was started from.
std::filesystem::path home_dir() {
    if (const char* home = std::getenv("HOME"); home && *home) return absolute(home) ? home : "";
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && absolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path default_data_dir() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg))
        base = xdg;
    else if (const std::filesystem::path home = home_dir(); !home.empty())
        base = home / ".local" / "share";
    else
        return {};
    std::filesystem::path dir = base / "schoolday" / "";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log_error("cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace engine
