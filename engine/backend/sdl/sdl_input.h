#pragma once
// Turns SDL's input events into engine::Input events. The mouse and one finger share the primary
// pointer: whichever goes down first owns it until it is lifted, and the other is ignored meanwhile
// (SDL's mouse events synthesised from touch, and touch synthesised from the mouse, are dropped).
// Positions are drawable pixels: mouse points are scaled by drawable/window size, touch's
// normalised coordinates by the drawable size. Auto-repeated keys are dropped; a key held through
// two SDL keys (both shifts) is released when the last one is. Losing focus lifts every key and the
// pointer, so nothing stays held while the window is away.
#include <cstdint>
#include <optional>
#include <set>

#include <glm/glm.hpp>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

std::optional<Key> key_of_sdl(int sdl_keycode);

class SdlInput {
public:
    // Call before handling a batch and after the window changed size.
    void set_sizes(glm::ivec2 window_points, glm::ivec2 drawable_pixels);
    glm::vec2 mouse_scale() const { return scale_; }

    // True when the event was an input or focus event (used or deliberately dropped).
    bool handle(const SDL_Event& event, Input& input);
    // Releases the pointer and every held key.
    void release_all(Input& input);

    bool pointer_owned() const { return owner_ != Owner::None; }

private:
    enum class Owner { None, Mouse, Finger };
    void key(int code, bool down, Input& input);

    glm::vec2 scale_{1.0f};
    glm::vec2 drawable_{1280.0f, 720.0f};
    Owner owner_ = Owner::None;
    std::int64_t finger_ = 0;
    glm::vec2 last_{0.0f};
    std::set<int> held_codes_;
};

}  // namespace engine
