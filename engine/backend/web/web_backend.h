#pragma once
// The page's front-end. The window, its input (mouse, touch with several fingers, keys, Escape as
// the back key) and the sound (Web Audio) are the desktop's SdlBackend on Emscripten's SDL, drawing
// on the page's canvas through WebGL 2; what differs is who owns the loop: the browser calls one
// frame per animation frame, and the data folder lives on IndexedDB (storage.js).
#include <functional>

namespace engine {

class SdlBackend;
class World;

// Plays `world` from the browser's frames and returns at once (main() is then over, the page goes
// on). After each frame in which a file of the data folder changed, writes the folder back to
// IndexedDB. When the world quits, the devices close, `on_end` runs once and a last write follows.
// A fixed_step over 0 plays each browser frame as that many seconds, whatever time passed (the
// desktop's headless runs step so, which makes a page's run repeat theirs); else the real time.
void run_in_browser(World& world, SdlBackend& backend, std::function<void()> on_end, float fixed_step = 0.0f);

// Writes the data folder back to IndexedDB now (in the background; one write at a time).
void sync_storage();

}  // namespace engine
