#pragma once
// Decodes PNG, JPEG, GIF, BMP, TGA and the other formats stb_image reads into an RGBA8 sprite.
// Safe to call from any thread; nothing here touches the world.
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

// Rejects empty or unrecognised data, zero sizes and either side over max_side, before any
// pixel memory is allocated for them.
DecodedPicture decode_picture(std::span<const std::uint8_t> bytes, int max_side = 4096);
DecodedPicture decode_picture(std::string_view bytes, int max_side = 4096);

}  // namespace engine
