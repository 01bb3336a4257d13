/*
 * Builds prefixed sprite names and turns such names into bitmaps. The two sprite functions only
 * compose a name for named_sprite; drawing waits until rasterize_named_sprite reads the prefix and
 * passes the rest to the shared FontLibrary.
 */
#include "engine/render/picture.h"

#include "engine/core/log.h"
#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"

namespace engine {

SpriteRef emoji_sprite(std::string_view utf8) { return named_sprite("emoji:" + std::string(utf8)); }
SpriteRef text_sprite(std::string_view utf8) { return named_sprite("text:" + std::string(utf8)); }

Bitmap rasterize_emoji(std::string_view utf8, int size) { return FontLibrary::shared().rasterize_emoji(utf8, size); }

Bitmap rasterize_named_sprite(std::string_view name, int size) {
    Bitmap out;
    if (name.starts_with("emoji:")) {
        out = rasterize_emoji(name.substr(6), size);
        if (out.empty()) log_error("no emoji picture for sprite '" + std::string(name) + "'");
    } else if (name.starts_with("text:")) {
        out = rasterize_text(FontLibrary::shared(), name.substr(5), float(size), FontStyle::Bold);
        // A bare "text:" is five characters long and has nothing to draw, so its empty result is
        // not logged.
        if (out.empty() && name.size() > 5) log_error("cannot draw text sprite '" + std::string(name) + "'");
    } else {
        log_error("unknown sprite name '" + std::string(name) + "'");
    }
    return out;
}

Bitmap bitmap_from_sprite(const Sprite& sprite) {
    Bitmap out;
    if (!sprite.has_pixels()) return out;
    // Four bytes a pixel, so 2 x 3 needs 24. Widening before multiplying avoids int overflow;
    // bytes beyond `need` are ignored.
    const std::size_t need = std::size_t(sprite.width) * std::size_t(sprite.height) * 4;
    if (sprite.rgba->size() < need) {
        log_error("sprite '" + sprite.name + "' has fewer pixels than its size");
        return out;
    }
    out.width = sprite.width;
    out.height = sprite.height;
    out.rgba.assign(sprite.rgba->begin(), sprite.rgba->begin() + std::ptrdiff_t(need));
    return out;
}

}  // namespace engine
