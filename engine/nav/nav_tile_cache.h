#pragma once
// Built navigation tiles kept on disk, so a scene whose geometry did not change skips the build.
// A file is named after a key of everything the build reads (the boxes, the settings, the format
// and Detour's version) and holds the tile's bytes; a missing, short or foreign file is a miss.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/nav/nav_box.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_settings.h"

namespace engine {

std::uint64_t nav_tile_key(const std::vector<NavBox>& boxes, const NavMeshSettings& settings);
std::filesystem::path nav_tile_file(const std::filesystem::path& dir, std::uint64_t key);

// No data (and no error) on a miss.
NavTileData load_nav_tile(const std::filesystem::path& file, std::uint64_t key);
// Written to a temporary file first and renamed, so a reader never sees half a tile. False on failure.
bool save_nav_tile(const NavTileData& tile, const std::filesystem::path& file, std::uint64_t key);

// $XDG_CACHE_HOME/schoolday, else ~/.cache/schoolday; empty when neither is known.
std::filesystem::path default_nav_cache_dir();

}  // namespace engine
