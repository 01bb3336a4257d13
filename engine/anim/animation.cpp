/*
 * Holds clips by name and runs the chosen one through a single playback on the object. Starting a
 * clip looks it up, notes its name and the frame, then starts the playback, which the per-frame
 * call advances from the next frame on. An unknown name changes nothing.
 */
#include "engine/anim/animation.h"

#include "engine/core/expect.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Animation::add_clip(AnimationClip clip) {
    auto shared = std::make_shared<const AnimationClip>(std::move(clip));
    for (auto& c : clips_)
        if (c->name() == shared->name()) {
            c = std::move(shared);
            return;
        }
    clips_.push_back(std::move(shared));
}

const AnimationClip* Animation::clip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

bool Animation::has_clip(std::string_view name) const { return clip(name) != nullptr; }

bool Animation::play(std::string_view name) {
    for (const auto& c : clips_)
        if (c->name() == name) {
            current_ = c->name();
            mark_started();
            playback_.start(c, game_object(), "Animation on '" + game_object().name() + "'");
            return true;
        }
    programmer_error("Animation on '" + game_object().name() + "': no clip named '" + std::string(name) + "'");
    return false;
}

bool Animation::play() {
    if (default_clip_.empty()) {
        programmer_error("Animation on '" + game_object().name() + "': no default clip to play");
        return false;
    }
    return play(default_clip_);
}

void Animation::stop() {
    playback_.stop();
    current_.clear();
}

// The name alone is not enough: current_ keeps it after a clip has ended or the component was
// disabled.
bool Animation::is_playing(std::string_view name) const { return playback_.playing() && current_ == name; }

void Animation::animate(float dt) {
    if (!playback_.playing() || started_this_frame()) return;
    playback_.advance(dt);
}

bool Animation::animation_enabled() {
    // Checking has_clip here keeps play() from reporting a programmer error for a clip that may
    // still be added; false gets the start tried again.
    if (!play_automatically || default_clip_.empty() || !has_clip(default_clip_)) return false;
    if (!is_playing()) play(default_clip_);
    return true;
}

void Animation::animation_disabled() { playback_.stop(); }

}  // namespace engine
