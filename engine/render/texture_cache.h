#pragma once
// GPU copies of pictures: sprites with pixels (keyed by their pixel buffer, dropped once the buffer
// is freed), named sprites ("emoji:", "text:"; made once), glyph atlases (coverage or colour, re-uploaded
// when their version changes) and a white texel for plain colour. Needs a current GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/sprite.h"
#include "engine/render/bitmap.h"
#include "engine/render/glyph_atlas.h"

namespace engine {

struct TextureInfo {
    std::uint32_t id = 0;  // 0: nothing to draw
    glm::ivec2 size{0};
};

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::uint32_t white() const { return white_; }
    TextureInfo sprite(const Sprite& sprite);
    std::uint32_t atlas(const GlyphAtlas& atlas);
    // Drops textures of pixel buffers nobody holds any more. Once a frame.
    void sweep();
    std::size_t sprite_texture_count() const { return pixel_.size() + named_.size(); }

private:
    struct PixelEntry {
        std::weak_ptr<const std::vector<std::uint8_t>> owner;
        TextureInfo info;
    };
    struct AtlasEntry {
        std::uint32_t id = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0;
    };
    static TextureInfo upload(const Bitmap& bitmap);

    std::uint32_t white_ = 0;
    std::unordered_map<const void*, PixelEntry> pixel_;
    std::unordered_map<std::string, TextureInfo> named_;
    std::unordered_map<const GlyphAtlas*, AtlasEntry> atlases_;
};

}  // namespace engine
