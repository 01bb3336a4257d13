/*
 * Plays activation spans, clip spans and callbacks against one clock. animate() moves the clock
 * and evaluate() applies the state for that time, so seeking and playing share the same code;
 * finish() handles the end and the post-playback states. Callbacks and on_stopped can call back
 * into the timeline, so the state is checked again after they run and the functions are copied
 * before being called.
 */
#include "engine/anim/timeline.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Timeline::add_activation(GameObject& target, double start, double end, PostPlayback post) {
    // The negated test also rejects NaN times, which would otherwise pass.
    if (!(end >= start)) {
        log_error("Timeline on '" + game_object().name() + "': activation span of '" + target.name() +
                  "' ends before it starts; ignored");
        return;
    }
    activations_.push_back({target.ref(), start, end, post});
    duration_ = std::max(duration_, end);
}

void Timeline::add_animation(GameObject& target, AnimationClip clip, double start, double end) {
    // A negative end means the clip's own length: a start of 2 and a length of 1.5 give 3.5. It
    // has to be worked out before the clip is moved from below.
    if (end < 0.0) end = start + clip.length();
    if (!(end >= start)) {
        log_error("Timeline on '" + game_object().name() + "': animation span of '" + target.name() +
                  "' ends before it starts; ignored");
        return;
    }
    AnimationSpan span{target.ref(), std::make_shared<const AnimationClip>(std::move(clip)), start, end, {}};
    animations_.push_back(std::move(span));
    duration_ = std::max(duration_, end);
}

void Timeline::add_callback(double time, std::function<void()> callback) {
    // Calling an empty std::function throws, so it is dropped here rather than failing during
    // playback.
    if (!callback) return;
    callbacks_.push_back({time, std::move(callback)});
    duration_ = std::max(duration_, time);
}

void Timeline::clear() {
    activations_.clear();
    animations_.clear();
    callbacks_.clear();
    duration_ = 0.0;
}

void Timeline::play() {
    if (state_ == TimelineState::Playing) return;
    // Resuming keeps the clock, the fired flags and the recorded active states; only a start from
    // Stopped resets them.
    if (state_ == TimelineState::Paused) {
        state_ = TimelineState::Playing;
        return;
    }
    time_ = 0.0;
    state_ = TimelineState::Playing;
    mark_started();
    // Must come before evaluate(), which switches these objects; Revert would otherwise restore
    // the timeline's own setting.
    for (auto& a : activations_)
        if (GameObject* o = a.target.get()) a.was_active = o->active_self();
    for (auto& a : animations_) a.inside = false;
    for (auto& c : callbacks_) c.fired = false;
    evaluate(true);
    // Nothing is left to play, so it ends now and not on the next frame. The evaluation above was
    // already at the end, hence no second one.
    if (state_ == TimelineState::Playing && duration_ <= 0.0 && wrap == TimelineWrap::None) finish(false);
}

void Timeline::pause() {
    if (state_ == TimelineState::Playing) state_ = TimelineState::Paused;
}

void Timeline::stop() {
    if (state_ != TimelineState::Stopped) finish(false);
}

// Seeking applies spans but fires nothing. Callbacks jumped over remain unfired, so the next
// playing step fires them, while those already fired stay quiet after a seek backward.
void Timeline::set_time(double t) {
    time_ = std::clamp(t, 0.0, duration_);
    if (state_ != TimelineState::Stopped) evaluate(false);
}

void Timeline::evaluate(bool fire_callbacks) {
    const double t = time_;
    // Spans include their start and exclude their end: one from 1 to 3 is active at 1 and inactive
    // at 3, so adjoining spans do not overlap.
    for (auto& a : activations_)
        if (GameObject* o = a.target.get()) o->set_active(t >= a.start && t < a.end);
    for (auto& a : animations_) {
        GameObject* o = a.target.get();
        if (!o) continue;
        const bool inside = t >= a.start && t < a.end;
        // Playback starts on entry to the span, so track paths are resolved against the children
        // present at that moment.
        if (inside && !a.inside) a.playback.start(a.clip, *o, "Timeline on '" + game_object().name() + "'");
        if (inside) a.playback.pose_at(static_cast<float>(t - a.start));
        else if (a.inside) a.playback.pose_at(static_cast<float>(a.end - a.start));
        a.inside = inside;
    }
    if (!fire_callbacks) return;
    // Callbacks may stop or restart this timeline; each fires at most once per play.
    for (std::size_t i = 0; i < callbacks_.size() && state_ == TimelineState::Playing; ++i)
        if (!callbacks_[i].fired && callbacks_[i].time <= t) {
            callbacks_[i].fired = true;
            // The copy keeps the function alive if it calls clear(), which destroys the stored
            // one.
            auto fn = callbacks_[i].fn;
            fn();
        }
}

void Timeline::finish(bool evaluate_end) {
    if (evaluate_end) {
        time_ = duration_;
        evaluate(true);
        if (state_ != TimelineState::Playing) return;  // a callback already stopped or restarted it
    }
    // Set before on_stopped runs, so that a play() from that handler starts afresh instead of
    // returning at once.
    state_ = TimelineState::Stopped;
    for (auto& a : activations_) {
        GameObject* o = a.target.get();
        if (!o) continue;
        switch (a.post) {
            case PostPlayback::LeaveAsIs: break;
            case PostPlayback::Active: o->set_active(true); break;
            case PostPlayback::Inactive: o->set_active(false); break;
            case PostPlayback::Revert: o->set_active(a.was_active); break;
        }
    }
    for (auto& a : animations_) a.inside = false;
    if (on_stopped) {
        auto fn = on_stopped;
        fn();
    }
}

void Timeline::animate(float dt) {
    if (state_ != TimelineState::Playing || started_this_frame()) return;
    time_ += dt;
    if (time_ < duration_) {
        evaluate(true);
        return;
    }
    switch (wrap) {
        case TimelineWrap::None: finish(true); break;
        // Hold stays in Playing and evaluates the end every frame, so the post-playback states
        // wait for stop().
        case TimelineWrap::Hold:
            time_ = duration_;
            evaluate(true);
            break;
        case TimelineWrap::Loop:
            // The end is evaluated before the wrap, so callbacks between the last step and the end
            // still fire and clips reach their final pose. The clock restarts at exactly 0: with a
            // duration of 2, a step from 1.9 to 2.1 does not carry the extra 0.1 over.
            time_ = duration_;
            evaluate(true);
            // A timeline without duration stays at its end, as wrapping would fire its callbacks
            // again every frame.
            if (state_ != TimelineState::Playing || duration_ <= 0.0) break;
            time_ = 0.0;
            for (auto& c : callbacks_) c.fired = false;
            for (auto& a : animations_) a.inside = false;
            evaluate(true);
            break;
    }
}

bool Timeline::animation_enabled() {
    // False makes tick() ask once more, so play_on_awake can still be set after the component is
    // added.
    if (!play_on_awake) return false;
    if (state_ == TimelineState::Stopped) play();
    return true;
}

void Timeline::animation_disabled() {
    // A deactivated director stops (its clock would otherwise resume mid-way on the next enable).
    if (state_ != TimelineState::Stopped) {
        // Sets the state directly instead of calling finish(), so no post-playback state is
        // applied and on_stopped is not called.
        state_ = TimelineState::Stopped;
        for (auto& a : animations_) a.inside = false;
    }
}

}  // namespace engine
