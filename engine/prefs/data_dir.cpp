#include "engine/prefs/data_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

FolderLock::FolderLock(std::filesystem::path dir) : dir_(std::move(dir)) {
    const std::filesystem::path file = dir_ / lock_file_name;
    constexpr int flags = O_CLOEXEC | O_NOCTTY;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    int err = errno;
    // A folder that may not be written can still hold the file from an earlier run: reading is
    // enough to lock it.
    if (fd_ < 0 && (err == EACCES || err == EPERM || err == EROFS)) {
        fd_ = ::open(file.c_str(), O_RDONLY | flags);
        if (fd_ < 0 && errno != ENOENT) err = errno;
    }
    if (fd_ < 0) {
        error_ = file.string() + ": " + std::strerror(err);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        state_ = State::Busy;
        return;
    }
    error_ = file.string() + ": " + std::strerror(err);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
