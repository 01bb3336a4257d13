#pragma once
// The game's sounds, synthesised in code and cached for the life of the process.
// get() returns at once with a clip that may not be ready yet (see AudioClip): a worker thread
// synthesises the clips in the order they were first asked for, and whoever needs the samples
// sooner builds that clip itself. Thread-safe: any thread may ask; each clip is built once.
// Unknown names log an error and give null.
//
// Effects: click right wrong pop freeze victory1..victory4 flip dial cheer
// Looping songs (seamless, 15-30 s): song1 song2 song3
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& shared();

    // Without a worker (`background` false) each clip is built by the first use of its samples.
    explicit ClipLibrary(bool background = true);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // An unknown name is a programmer error (engine::expect): release builds get null. contains()
    // asks whether it is there.
    ClipPtr get(std::string_view name);
    static bool contains(std::string_view name);
    static std::span<const std::string_view> names();
    static std::span<const std::string_view> song_names();

    // Asks for every clip, so the worker builds them all.
    void warm_up_async();

private:
    struct Worker;
    ClipPtr get_locked(std::string_view name);

    std::mutex mutex_;
    std::map<std::string, ClipPtr, std::less<>> cache_;
    // Shared with the worker thread, which is never waited for: a program that quits does not
    // wait for a song to be finished.
    std::shared_ptr<Worker> worker_;
};

}  // namespace engine
