#pragma once
// Draws masked quads (erasable layers): a GPU copy of each cover mask, made on first sight and then
// brought up to date by uploading only its dirty box, and one quad that shows the surface with its
// alpha multiplied by the mask. Copies of masks nobody holds any more are dropped
// by sweep(). Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class TextureCache;
struct ScratchMask;
struct ScreenMaskedQuad;

class ScratchDraw {
public:
    ScratchDraw();
    ~ScratchDraw();
    ScratchDraw(const ScratchDraw&) = delete;
    ScratchDraw& operator=(const ScratchDraw&) = delete;

    bool ok() const { return program_ != 0; }
    // The mask's texture (one red channel), with every change since the last call uploaded.
    std::uint32_t mask_texture(const std::shared_ptr<ScratchMask>& mask);
    // Draws `quad` (screen pixels, origin top-left) straight after whatever was drawn before it.
    // Returns the draw calls made (0 or 1).
    int draw(const ScreenMaskedQuad& quad, TextureCache& textures, glm::ivec2 viewport);
    // Drops the copies of masks that are gone. Once a frame.
    void sweep();
    std::size_t mask_count() const { return masks_.size(); }

private:
    struct Copy {
        std::weak_ptr<ScratchMask> owner;
        std::uint32_t texture = 0;
    };

    std::unordered_map<const ScratchMask*, Copy> masks_;
    std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0;
    int u_matrix_ = -1, u_colour_ = -1, u_surface_ = -1, u_cover_ = -1;
};

}  // namespace engine
