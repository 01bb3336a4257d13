#pragma once
// Decodes a downloaded PNG or JPEG (told apart by their first bytes) into an RGBA8 sprite; any other
// data is refused with a reason. Safe to call from any thread; nothing here touches the world.
//
// The declared size is checked before any pixel memory is allocated, so a small file that claims a
// huge picture costs nothing. A picture within the limits can be scaled down as it is decoded (a box
// filter over whole rows), so keeping it costs no more than the size it is shown at.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/sprite.h"

namespace engine {

struct DecodedPicture {
    SpriteRef sprite;   // pixels set, name empty; null on failure
    std::string error;  // why it failed, empty on success
    bool ok() const { return sprite != nullptr; }
};

struct PictureLimits {
    int max_side = 2048;  // either side over this: refused before decoding
    int fit_side = 0;     // over 0: scaled down, keeping the aspect, until neither side exceeds it
};

DecodedPicture decode_picture(std::span<const std::uint8_t> bytes, const PictureLimits& limits);

// Rejects empty or unrecognised data, zero sizes and either side over max_side, before any
// pixel memory is allocated for them.
DecodedPicture decode_picture(std::span<const std::uint8_t> bytes, int max_side = 2048);
DecodedPicture decode_picture(std::string_view bytes, int max_side = 2048);

}  // namespace engine
