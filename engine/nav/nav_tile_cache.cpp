/*
 * Stores built tiles on disk and reads them back. The key hashes the inputs of the build and
 * serves twice, in the file name and inside the header. Loading checks the header, the length and
 * a checksum before it hands out data, and anything that does not match comes back as an empty
 * tile, so the caller simply builds again. Saving goes through a temporary file that is renamed at
 * the end.
 */
#include "engine/nav/nav_tile_cache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

namespace engine {

namespace {

constexpr char magic[4] = {'S', 'D', 'N', 'V'};
constexpr std::uint32_t format = 1;  // of the file; a change makes every older file a miss
// Limits what a damaged size field can make the loader allocate: 64 MiB.
constexpr std::int32_t max_tile_bytes = 64 << 20;

// Written to disk as it lies in memory, in the machine's byte order. The fields add up to 32 bytes
// without padding; changing them calls for a new format number.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t key;
    std::int32_t polygon_count;
    std::int32_t size;
    std::uint64_t checksum;  // of the tile's bytes: a damaged tile would mislead Detour
};

// Mixes in one byte at a time, so the result depends on order as well as content.
class Hash {
public:
    // Hashes the object's raw bytes, so T must have no padding, whose contents are undefined.
    template <class T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ULL;
    }
    void add_bytes(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ULL;
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace

// Box order counts: the same boxes in another order give a different key and so a miss. Constants
// and steps inside the builder are not part of the key, so changing those needs a new format
// number.
std::uint64_t nav_tile_key(const std::vector<NavBox>& boxes, const NavMeshSettings& s) {
    Hash h;
    h.add(format);
    h.add(DT_NAVMESH_VERSION);
    for (float f : {s.cell_size, s.cell_height, s.agent_radius, s.agent_height, s.agent_climb, s.max_slope,
                    s.min_region_area})
        h.add(f);
    h.add(s.max_grid_cells);
    h.add(boxes.size());
    for (const NavBox& b : boxes) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) h.add(b.box_to_world[c][r]);
        h.add(static_cast<int>(b.area));
    }
    return h.value();
}

std::filesystem::path nav_tile_file(const std::filesystem::path& dir, std::uint64_t key) {
    char name[32];
    // Sixteen hex digits with leading zeros: key 0x2a gives nav-000000000000002a.bin.
    std::snprintf(name, sizeof name, "nav-%016llx.bin", static_cast<unsigned long long>(key));
    return dir / name;
}

NavTileData load_nav_tile(const std::filesystem::path& file, std::uint64_t key) {
    NavTileData tile;
    std::ifstream in(file, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return tile;
    if (std::memcmp(h.magic, magic, sizeof magic) != 0 || h.format != format || h.key != key || h.size <= 0 ||
        h.size > max_tile_bytes || h.polygon_count <= 0)
        return tile;
    // From Detour's allocator, since NavTileData releases it with dtFree.
    std::unique_ptr<unsigned char, NavTileData::Free> data(
        static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(h.size), DT_ALLOC_PERM)));
    // The peek refuses a file with bytes left over after the tile.
    if (!data || !in.read(reinterpret_cast<char*>(data.get()), h.size) || in.peek() != std::char_traits<char>::eof())
        return tile;
    Hash sum;
    sum.add_bytes(data.get(), static_cast<std::size_t>(h.size));
    if (sum.value() != h.checksum) return tile;
    tile.data = std::move(data);
    tile.size = h.size;
    tile.polygon_count = h.polygon_count;
    return tile;
}

bool save_nav_tile(const NavTileData& tile, const std::filesystem::path& file, std::uint64_t key) {
    if (!tile.data || tile.size <= 0) return false;
    std::error_code ec;
    // An error here is not examined; if the directory is missing, writing the file fails below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // The process id keeps two processes from writing the same temporary file. It sits beside the
    // target, so the rename stays within one file system.
    const std::filesystem::path part = file.string() + "." + std::to_string(::getpid()) + ".part";
    Header h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.format = format;
    h.key = key;
    h.polygon_count = tile.polygon_count;
    h.size = tile.size;
    Hash sum;
    sum.add_bytes(tile.data.get(), static_cast<std::size_t>(tile.size));
    h.checksum = sum.value();
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(tile.data.get()), tile.size);
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // all. The block closes the file before the rename.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    std::filesystem::remove(part, ec);
    return false;
}

std::filesystem::path default_nav_cache_dir() {
    // Relative values are passed over, so the cache never depends on the working directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "schoolday";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "schoolday";
    return {};
}

}  // namespace engine
