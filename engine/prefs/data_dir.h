#pragma once
// Where the game keeps its files for this user.
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/schoolday/ when that variable holds an absolute path, else $HOME/.local/share/schoolday/
// when HOME does (the account's home directory when HOME is unset or empty). Relative values are
// invalid by the XDG rules and are ignored; with neither an absolute XDG_DATA_HOME nor a usable home
// the result is empty, and the caller has no data directory. Created if missing; a failure to create
// it is logged and the path is returned anyway.
std::filesystem::path default_data_dir();

}  // namespace engine
