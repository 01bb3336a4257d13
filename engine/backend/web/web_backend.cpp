/*
 * Runs a world from the browser's animation frames instead of a loop of its own. run_in_browser()
 * fills one static Running and registers frame(), which plays a frame and then writes the data
 * folder back if its signature changed. Once play stops, frame() cancels the loop and shuts down.
 */
#include "engine/backend/web/web_backend.h"

#include <emscripten.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

extern "C" void schoolday_keep_sdl_helpers();  // library.js

namespace engine {

namespace {

// The IndexedDB mount of storage.js.
const std::filesystem::path data_folder = "/data";

// The data folder's files by size and time: a flush changes it, an unchanged frame costs a few stats.
std::uint64_t folder_signature() {
    std::uint64_t sum = 1469598103934665603ull;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range, so the starting sum is
    // returned rather than an exception thrown.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_folder, ec)) {
        std::error_code e;
        const auto size = entry.is_regular_file(e) ? entry.file_size(e) : 0;
        const auto time = entry.last_write_time(e).time_since_epoch().count();
        for (std::uint64_t v : {std::uint64_t(size), std::uint64_t(time), std::uint64_t(entry.path().native().size())})
            sum = (sum ^ v) * 1099511628211ull;
    }
    return sum;
}

struct Running {
    World* world = nullptr;
    SdlBackend* backend = nullptr;
    std::function<void()> on_end;
    std::uint64_t signature = 0;
    float fixed_step = 0.0f;
};

// False means play is over. On a fixed step the quit check precedes present(), so the quitting
// frame is not drawn.
bool play_one(Running& r) {
    if (r.fixed_step <= 0.0f) return r.backend->step(*r.world);
    r.world->frame(r.fixed_step);
    if (r.world->quit_requested()) return false;
    r.backend->present(*r.world);
    return r.backend->pump_events(*r.world);
}

void frame(void* arg) {
    auto* r = static_cast<Running*>(arg);
    const bool open = play_one(*r);
    if (const std::uint64_t now = folder_signature(); now != r->signature) {
        r->signature = now;
        sync_storage();
    }
    if (open && !r->world->quit_requested()) return;
    emscripten_cancel_main_loop();
    r->backend->end(*r->world);
    if (r->on_end) r->on_end();
    // After on_end, so that files it writes are stored too; this frame's signature check has
    // already run.
    sync_storage();
    log_info("the game has ended");
}

}  // namespace

void sync_storage() { EM_ASM({ if (Module.schooldaySync) Module.schooldaySync(); }); }

void run_in_browser(World& world, SdlBackend& backend, std::function<void()> on_end, float fixed_step) {
    schoolday_keep_sdl_helpers();
    // Static because frame() still receives this address after run_in_browser() has returned.
    static Running running;
    // The signature is taken before begin(), so files changed there are noticed on the first
    // frame.
    running = Running{&world, &backend, std::move(on_end), folder_signature(), fixed_step};
    if (!backend.begin(world)) {
        log_error("the page's canvas could not be used");
        return;
    }
    // 0: the browser's own frame rate; no simulated loop, so main() returns and the page goes on.
    emscripten_set_main_loop_arg(&frame, &running, 0, 0);
}

}  // namespace engine
