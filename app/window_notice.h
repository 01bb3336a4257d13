#pragma once
// Plain words for a parent in the window, for a few seconds before the program ends: why a second
// copy does not start, or that progress could not be saved.
#include <string>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/world.h"

namespace app {

inline constexpr double notice_seconds = 4.0;

// The notice's screen in `world`: the words, wrapped, on a plain card that fills it.
void build_notice(engine::World& world, const std::string& words);

// Shows the notice in the backend's window for notice_seconds of real time, or until the parent
// closes the window, clicks or presses Escape, Enter or Space.
void show_notice(engine::SdlBackend& backend, const std::string& words);

}  // namespace app
