#pragma once
// Where the game keeps its files for this user.
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/schoolday/ when that variable holds an absolute path, else ~/.local/share/schoolday/.
// Created if missing; a failure to create it is logged and the path is returned anyway.
std::filesystem::path default_data_dir();

}  // namespace engine
