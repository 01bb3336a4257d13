#pragma once
// A picture as plain data: either pixels (RGBA8, top row first) or a name the renderer resolves
// (an emoji, a text glyph). Shared by images, downloads and the renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite {
    std::string name;  // for named sprites, e.g. "emoji:🍎" or "text:A"
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;  // width * height * 4 bytes, or null
    bool has_pixels() const { return rgba && width > 0 && height > 0; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef named_sprite(std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    return s;
}

}  // namespace engine
