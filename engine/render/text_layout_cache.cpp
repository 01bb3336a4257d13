/*
 * Looks layouts up by a key made of the raw bytes of the style and box followed by the text, and
 * lays out again only when the entry is new or an atlas has reshaped since.
 */
#include "engine/render/text_layout_cache.h"

#include <cstring>

namespace engine {

namespace {

template <class T>
void append_bytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

}  // namespace

const TextLayout& TextLayoutCache::get(std::string_view text, const TextStyle& style, glm::vec2 box) {
    key_.clear();
    append_bytes(key_, style.pixel_size);
    append_bytes(key_, style.line_spacing);
    append_bytes(key_, box.x);
    append_bytes(key_, box.y);
    key_ += char(style.style);
    key_ += char(style.align);
    key_ += char(style.vertical_align);
    key_ += char(style.wrap);
    key_.append(text);
    // A new entry starts with a null atlas, which the test below takes as not laid out yet.
    Entry& e = entries_[key_];
    const std::uint64_t reshapes = GlyphAtlas::reshape_count();
    if (!e.layout.atlas || e.reshapes != reshapes) {
        e.layout = layout_text(fonts_, text, style, box);
        // Laying out may itself grow an atlas; the boxes were taken after that, so they hold.
        e.reshapes = GlyphAtlas::reshape_count();
        ++made_;
    }
    e.used = frame_;
    return e.layout;
}

void TextLayoutCache::end_frame() {
    // An entry last used in frame 5 survives the end of frame 6 and goes at the end of frame 7.
    std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.used >= frames_kept; });
    ++frame_;
}

}  // namespace engine
