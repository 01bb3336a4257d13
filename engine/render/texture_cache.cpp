/*
 * Turns bitmaps, sprites and glyph atlases into GL textures and hands back their ids, uploading
 * only on a first request or after a change. upload() makes a new texture for the bitmap it gets;
 * the lookups in front of it decide whether an earlier one can be returned. Pixel sprites are
 * matched by buffer address plus a weak owner, named ones by their string, atlases by address and
 * version. An upload leaves its texture bound to GL_TEXTURE_2D.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/gl_api.h"
#include "engine/render/picture.h"

namespace engine {

namespace {

// Acts on whichever texture is bound, so bind first. The min filter has to be set: GL's default
// expects mipmaps, and a texture with level 0 alone would be incomplete.
void set_sampling(bool smooth) {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::TextureCache() {
    Bitmap white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = upload(white).id;
}

TextureCache::~TextureCache() {
    if (!gl::loaded()) return;
    auto drop = [](std::uint32_t id) {
        if (id) gl::DeleteTextures(1, &id);
    };
    drop(white_);
    for (auto& [k, e] : pixel_) drop(e.info.id);
    for (auto& [k, e] : named_) drop(e.id);
    for (auto& [k, e] : atlases_) drop(e.id);
}

TextureInfo TextureCache::upload(const Bitmap& bitmap) {
    TextureInfo info;
    // An empty bitmap gives id 0 and no GL object, so the deletions elsewhere test the id first.
    if (bitmap.empty()) return info;
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    set_sampling(true);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   bitmap.rgba.data());
    info.id = id;
    info.size = {bitmap.width, bitmap.height};
    return info;
}

TextureInfo TextureCache::sprite(const Sprite& sprite) {
    if (sprite.has_pixels()) {
        const void* key = sprite.rgba.get();
        auto it = pixel_.find(key);
        // A freed buffer's address can come back for new pixels: the weak owner tells them apart.
        if (it != pixel_.end() && it->second.owner.lock() == sprite.rgba) return it->second.info;
        // The address now belongs to another buffer. The old entry has to go before the emplace
        // below, which would leave an existing key unchanged.
        if (it != pixel_.end()) {
            if (it->second.info.id) gl::DeleteTextures(1, &it->second.info.id);
            pixel_.erase(it);
        }
        PixelEntry e{sprite.rgba, upload(bitmap_from_sprite(sprite))};
        pixel_.emplace(key, e);
        return e.info;
    }
    if (sprite.name.empty()) return {};
    auto it = named_.find(sprite.name);
    if (it != named_.end()) return it->second;
    // A failed name is remembered too (id 0), so its error is logged once.
    const TextureInfo info = upload(rasterize_named_sprite(sprite.name));
    named_.emplace(sprite.name, info);
    return info;
}

std::uint32_t TextureCache::atlas(const GlyphAtlas& atlas) {
    // A new entry starts with id 0 and size 0 x 0, so the first call gets past the version test
    // and, for an atlas with any area, allocates storage below.
    AtlasEntry& e = atlases_[&atlas];
    if (e.id && e.version == atlas.version()) return e.id;
    if (!e.id) gl::GenTextures(1, &e.id);
    gl::BindTexture(GL_TEXTURE_2D, e.id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 wide would be
    // read as 8 bytes.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool colour = atlas.channels() == 4;
    const GLenum format = colour ? GL_RGBA : GL_RED;
    if (e.width != atlas.width() || e.height != atlas.height()) {
        set_sampling(true);
        gl::TexImage2D(GL_TEXTURE_2D, 0, colour ? GL_RGBA8 : GL_R8, atlas.width(), atlas.height(), 0, format,
                       GL_UNSIGNED_BYTE, atlas.pixels().data());
        e.width = atlas.width();
        e.height = atlas.height();
    } else {
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), format, GL_UNSIGNED_BYTE,
                          atlas.pixels().data());
    }
    e.version = atlas.version();
    return e.id;
}

void TextureCache::sweep() {
    for (auto it = pixel_.begin(); it != pixel_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.info.id) gl::DeleteTextures(1, &it->second.info.id);
            it = pixel_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
