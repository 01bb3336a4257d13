#pragma once
// Where the game keeps its files for this user, and the lock that keeps a data directory to one copy
// of the game at a time.
#include <filesystem>
#include <string>

#include "engine/core/world.h"

namespace engine {

// $XDG_DATA_HOME/schoolday/ when that variable holds an absolute path, else $HOME/.local/share/schoolday/
// when HOME does (the account's home directory when HOME is unset or empty). Relative values are
// invalid by the XDG rules and are ignored; with neither an absolute XDG_DATA_HOME nor a usable home
// the result is empty, and the caller has no data directory. Created if missing; a failure to create
// it is logged and the path is returned anyway.
std::filesystem::path default_data_dir();

inline constexpr const char* lock_file_name = "schoolday.lock";

// Holds `dir`/schoolday.lock (an flock) for as long as it lives, so that two copies of the game never
// keep their progress in one directory at the same time: each would write what it read at its start
// over what the other saved. The system releases the lock when the process ends, however it ends, so
// a killed copy never keeps the next one out; programs the game starts do not inherit it. The file is
// left in place: removing it could let a third copy lock a new file while the second holds the old.
class FolderLock : public Service {
public:
    enum class State {
        Held,         // this copy has the directory
        Busy,         // another process holds it
        Unavailable,  // no lock can be had (a folder that may not be written and holds no lock file, a
                      // file system without locks): error() says why
    };
    // Tries once and never waits.
    explicit FolderLock(std::filesystem::path dir);
    ~FolderLock() override;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& dir() const { return dir_; }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path dir_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace engine
