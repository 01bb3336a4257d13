#pragma once
// The game's sounds, synthesised in code on first use and cached for the life of the process.
// Thread-safe: any thread may ask; each clip is built once. Unknown names log an error and give null.
//
// Effects: click right wrong pop freeze victory1..victory4 flip dial cheer
// Looping songs (seamless, 15-30 s): song1 song2 song3
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& shared();

    ClipLibrary() = default;
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    ClipPtr get(std::string_view name);
    static bool contains(std::string_view name);
    static std::span<const std::string_view> names();
    static std::span<const std::string_view> song_names();

    // Builds every clip on a background thread, so later get() calls return at once.
    void warm_up_async();

private:
    std::mutex mutex_;
    std::map<std::string, ClipPtr, std::less<>> cache_;
    std::jthread warm_up_;
};

}  // namespace engine
