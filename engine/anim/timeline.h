#pragma once
// A director that plays a fixed list of tracks against its own clock:
//   activation span: the target is active during [start, end) and inactive outside it;
//   animation span:  during [start, end) the clip poses the target at (time - start); leaving the
//                    span poses the clip at its end;
//   callback:        called once per play when the clock reaches its time.
// play() evaluates time 0 at once. With the default wrap (None) reaching the duration evaluates
// the end, stops and calls on_stopped; stop() does the same without the end evaluation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/handle.h"

namespace engine {

enum class TimelineState { Stopped, Playing, Paused };
enum class TimelineWrap { None, Hold, Loop };
// What an activation target is left as once the timeline stops.
enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };

class Timeline : public AnimatedComponent {
public:
    bool play_on_awake = false;  // plays each time the component becomes active and enabled
    TimelineWrap wrap = TimelineWrap::None;
    std::function<void()> on_stopped;

    void add_activation(GameObject& target, double start, double end, PostPlayback post = PostPlayback::LeaveAsIs);
    // An end below 0 means start + the clip's length.
    void add_animation(GameObject& target, AnimationClip clip, double start, double end = -1.0);
    void add_callback(double time, std::function<void()> callback);
    void clear();

    // Starts from 0, or resumes when paused; a playing timeline is left alone.
    void play();
    void pause();
    void stop();
    // Moves the clock; while playing or paused the tracks are evaluated there (no callbacks fire).
    void set_time(double t);

    double time() const { return time_; }
    double duration() const { return duration_; }
    TimelineState state() const { return state_; }

    void animate(float dt) override;

protected:
    bool animation_enabled() override;
    void animation_disabled() override;

private:
    struct ActivationSpan {
        Ref<GameObject> target;
        double start, end;
        PostPlayback post;
        bool was_active = false;
    };
    struct AnimationSpan {
        Ref<GameObject> target;
        std::shared_ptr<const AnimationClip> clip;
        double start, end;
        ClipPlayback playback;
        bool inside = false;
    };
    struct Callback {
        double time;
        std::function<void()> fn;
        bool fired = false;
    };
    void evaluate(bool fire_callbacks);
    void finish(bool evaluate_end);

    std::vector<ActivationSpan> activations_;
    std::vector<AnimationSpan> animations_;
    std::vector<Callback> callbacks_;
    double time_ = 0.0;
    double duration_ = 0.0;
    TimelineState state_ = TimelineState::Stopped;
};

}  // namespace engine
