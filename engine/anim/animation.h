#pragma once
// Plays clips by name on its object. One clip plays at a time; play() restarts from time 0.
// A once-clip that ends holds its last pose and stops playing; current() still names it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_playback.h"

namespace engine {

class Animation : public AnimatedComponent {
public:
    // Plays the default clip every time the component becomes active and enabled (a disabled
    // animation stops, so enabling again starts the clip over).
    bool play_automatically = true;

    // A clip with the name of one already held replaces it (a playing copy plays on).
    void add_clip(AnimationClip clip);
    bool has_clip(std::string_view name) const;
    const AnimationClip* clip(std::string_view name) const;
    std::size_t clip_count() const { return clips_.size(); }
    void set_default_clip(std::string name) { default_clip_ = std::move(name); }
    const std::string& default_clip() const { return default_clip_; }

    // No such clip is a programmer error (engine::expect): release builds get false, and what was
    // playing plays on. has_clip() asks whether it is there.
    bool play(std::string_view name);
    bool play();  // the default clip
    // Stops where it is: the pose stays.
    void stop();

    bool is_playing() const { return playback_.playing(); }
    bool is_playing(std::string_view name) const;
    // The clip last played, "" before any or after stop().
    const std::string& current() const { return current_; }
    float time() const { return playback_.time(); }

    void animate(float dt) override;

protected:
    bool animation_enabled() override;
    void animation_disabled() override;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string default_clip_;
    std::string current_;
    ClipPlayback playback_;
};

}  // namespace engine
