#pragma once
// One clip playing on one object: the track targets are resolved once at start (a missing path is
// logged then and skipped), then every advance poses them and fires the events passed.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/handle.h"

namespace engine {

class ClipPlayback {
public:
    // Poses the clip's first frame at once. `owner` names the player in error lines.
    void start(std::shared_ptr<const AnimationClip> clip, GameObject& root, std::string_view owner);
    // Moves playback time by dt (>= 0), poses and fires events. A once-clip that reaches its end
    // poses its last frame and stops.
    void advance(float dt);
    // Poses at a playback time without firing events or changing the playing flag.
    void pose_at(float playback_time);
    void stop() { playing_ = false; }

    bool playing() const { return playing_; }
    const AnimationClip* clip() const { return clip_.get(); }
    float time() const { return time_; }
    // Playback time over the clip length (1 = one full pass).
    float normalized_time() const;

private:
    struct Binding {
        Ref<GameObject> target;
        std::size_t track;
    };
    void fire_events(float from, float to);

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Binding> bindings_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool fresh_ = false;  // events at time 0 still due
    std::uint64_t generation_ = 0;
};

}  // namespace engine
