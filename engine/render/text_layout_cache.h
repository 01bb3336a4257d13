#pragma once
// Layouts of the texts drawn lately, so a text that does not change is not laid out again every
// frame. An entry holds while it is asked for at least once every `frames_kept` frames and no glyph
// atlas has reshaped since it was made (its texture coordinates would be stale). Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/text_layout.h"

namespace engine {

class TextLayoutCache {
public:
    static constexpr std::uint64_t frames_kept = 2;

    explicit TextLayoutCache(FontLibrary& fonts) : fonts_(fonts) {}

    // The layout_text() result; valid until the next get() or end_frame().
    const TextLayout& get(std::string_view text, const TextStyle& style, glm::vec2 box);
    // Once a frame, after drawing: forgets the texts not drawn lately.
    void end_frame();

    std::size_t size() const { return entries_.size(); }
    std::uint64_t layouts_made() const { return made_; }

private:
    struct Entry {
        TextLayout layout;
        std::uint64_t reshapes = 0;
        std::uint64_t used = 0;
    };
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    std::uint64_t frame_ = 0, made_ = 0;
};

}  // namespace engine
