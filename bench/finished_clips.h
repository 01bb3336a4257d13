#pragma once
// Builds every sound clip now, on this thread (or waits for the worker building it), so that a
// benchmark's timed frames do not share the cores with the clips' synthesis at start.
#include "engine/audio/clip_library.h"

namespace bench {

inline void finish_sound_clips() {
    for (std::string_view name : engine::ClipLibrary::names())
        if (engine::ClipPtr clip = engine::ClipLibrary::shared().get(name)) clip->build();
}

}  // namespace bench
