/*
 * Translates SDL events into calls on Input, keeping track of which device owns the pointer, where
 * it last was and which key codes are down. set_sizes supplies the factors that handle uses to
 * place events, so it has to run before them. handle sends key events through key, which merges
 * codes that map to one Key, and answers a lost focus with release_all.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <SDL.h>

namespace engine {

std::optional<Key> key_of_sdl(int sdl_keycode) {
    switch (sdl_keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_F11: return Key::F11;
        default: return std::nullopt;
    }
}

// On a high-density display the drawable has more pixels than the window has points: 2560 pixels
// over 1280 points gives a scale of 2, so a mouse at x = 100 lands at 200. A window side of zero
// gets 1 instead of a division by zero.
void SdlInput::set_sizes(glm::ivec2 window_points, glm::ivec2 drawable_pixels) {
    if (drawable_pixels.x <= 0 || drawable_pixels.y <= 0) return;  // minimised: keep the last sizes
    drawable_ = glm::vec2(drawable_pixels);
    scale_ = {window_points.x > 0 ? drawable_.x / float(window_points.x) : 1.0f,
              window_points.y > 0 ? drawable_.y / float(window_points.y) : 1.0f};
}

bool SdlInput::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            // Moves with no button down still go through, so hovering works. While a finger owns
            // the pointer they are swallowed, or its drag would jump to the mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) return true;
            last_ = glm::vec2(float(e.motion.x), float(e.motion.y)) * scale_;
            input.feed_pointer_move(last_);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            const glm::vec2 p = glm::vec2(float(e.button.x), float(e.button.y)) * scale_;
            // A button-up counts only if the mouse's own press was fed, so a press refused here
            // does not produce a stray release.
            if (e.type == SDL_MOUSEBUTTONDOWN && owner_ == Owner::None) {
                owner_ = Owner::Mouse;
                last_ = p;
                input.feed_pointer_press(p);
            } else if (e.type == SDL_MOUSEBUTTONUP && owner_ == Owner::Mouse) {
                owner_ = Owner::None;
                last_ = p;
                input.feed_pointer_release(p);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const glm::vec2 p{e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y};
            if (e.type == SDL_FINGERDOWN) {
                // A second finger is refused here. finger_ keeps the owner's id, so the second
                // one's motion and lifting are skipped below.
                if (owner_ != Owner::None) return true;
                owner_ = Owner::Finger;
                finger_ = e.tfinger.fingerId;
                last_ = p;
                input.feed_pointer_press(p, true);
            } else if (owner_ == Owner::Finger && e.tfinger.fingerId == finger_) {
                last_ = p;
                if (e.type == SDL_FINGERMOTION) {
                    input.feed_pointer_move(p, true);
                } else {
                    owner_ = Owner::None;
                    input.feed_pointer_release(p, true);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) key(e.key.keysym.sym, e.type == SDL_KEYDOWN, input);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                release_all(input);
                return true;
            }
            return false;
        default: return false;
    }
}

void SdlInput::key(int code, bool down, Input& input) {
    const std::optional<Key> k = key_of_sdl(code);
    if (!k) return;
    // With both shifts down, lifting the left one finds the right still in held_codes_ and feeds
    // nothing; lifting the right one then feeds the release.
    const auto other_holds = [&] {
        for (int c : held_codes_)
            if (c != code && key_of_sdl(c) == k) return true;
        return false;
    };
    if (down) {
        if (!held_codes_.insert(code).second) return;
        if (!other_holds()) input.feed_key(*k, true);
    } else {
        // A release whose press came before the window had focus was never fed.
        if (held_codes_.erase(code) == 0) return;
        if (!other_holds()) input.feed_key(*k, false);
    }
}

void SdlInput::release_all(Input& input) {
    // There is no event position here, so the pointer is released where it was last fed.
    if (owner_ != Owner::None) input.feed_pointer_release(last_, owner_ == Owner::Finger);
    owner_ = Owner::None;
    // A set gives one release per Key even when two of its codes are down. The codes are forgotten
    // as well, so a key-up that arrives later finds nothing to erase and is ignored.
    std::set<Key> keys;
    for (int c : held_codes_)
        if (const auto k = key_of_sdl(c)) keys.insert(*k);
    held_codes_.clear();
    for (Key k : keys) input.feed_key(k, false);
}

}  // namespace engine
