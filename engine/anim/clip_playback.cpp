/*
 * Turns a growing playback time into poses and event calls. start() resolves the tracks to objects
 * and poses time 0; each advance() moves the time, poses, then fires the events in the interval
 * just passed. Event callbacks may call start() on this same object, so a generation number,
 * raised by every start, tells the code after a callback whether its playback is still the current
 * one.
 */
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int max_cycles_per_step = 64;  // a huge step on a tiny looping clip must not spin
}

void ClipPlayback::start(std::shared_ptr<const AnimationClip> clip, GameObject& root, std::string_view owner) {
    // Raised even for a null clip, so an event loop still running for the previous clip ends in
    // that case too.
    ++generation_;
    clip_ = std::move(clip);
    bindings_.clear();
    time_ = 0.0f;
    playing_ = clip_ != nullptr;
    fresh_ = true;
    if (!clip_) return;
    const auto& tracks = clip_->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        GameObject* target = tracks[i].path.empty() ? &root : root.find_child(tracks[i].path);
        if (!target) {
            log_error(std::string(owner) + ": clip '" + clip_->name() + "' animates '" + tracks[i].path +
                      "', which is not below '" + root.name() + "'; that track is skipped");
            continue;
        }
        // The index refers to the clip's own track list, as skipped tracks leave bindings_ shorter
        // than that list.
        bindings_.push_back({target->ref(), i});
    }
    pose_at(0.0f);
}

float ClipPlayback::normalized_time() const {
    if (!clip_) return 0.0f;
    const float len = clip_->length();
    // A clip without length counts as played once, so exit times up to 1 hold at once. Looping
    // clips go past 1: 5 seconds of a 2 second clip give 2.5.
    return len > 0.0f ? time_ / len : 1.0f;
}

void ClipPlayback::pose_at(float playback_time) {
    if (!clip_) return;
    const float t = clip_->local_time(playback_time);
    const auto& tracks = clip_->tracks();
    for (const Binding& b : bindings_)
        if (GameObject* target = b.target.get()) AnimationClip::apply(tracks[b.track], *target, t);
}

void ClipPlayback::advance(float dt) {
    if (!playing_ || !clip_) return;
    const float len = clip_->length();
    const WrapMode wrap = clip_->wrap_mode();
    // A clip without length ends on its first advance under every wrap mode, which also keeps the
    // divisions by length away from zero.
    const bool ends = wrap == WrapMode::Once || len <= 0.0f;
    const float from = time_;
    time_ += std::max(0.0f, dt);
    if (ends && time_ >= len) time_ = len;
    // The step that crosses the end of a ClampForever clip still poses; later steps start at or
    // past the end and leave the objects alone.
    if (wrap != WrapMode::ClampForever || from < len) pose_at(time_);
    const std::uint64_t generation = generation_;
    fire_events(from, time_);
    if (generation != generation_) return;  // an event restarted or replaced the playback
    if (ends && time_ >= len) playing_ = false;
}

void ClipPlayback::fire_events(float from, float to) {
    if (clip_->events().empty() || (to <= from && !fresh_)) return;
    const bool first = fresh_;
    fresh_ = false;
    auto clip = clip_;  // keeps the events alive if a callback replaces the clip
    const std::uint64_t generation = generation_;
    const float len = clip->length();
    // The interval excludes its start and includes its end, so an event on the border of two steps
    // fires once. The first step also includes its start, or events at time 0 would be lost.
    auto due = [&](float at) { return (first ? at >= from : at > from) && at <= to; };
    auto fire = [&](const ClipEvent& e) {
        e.callback();
        return generation == generation_;
    };
    const WrapMode wrap = clip->wrap_mode();
    if (len <= 0.0f || wrap == WrapMode::Once || wrap == WrapMode::ClampForever) {
        for (const ClipEvent& e : clip->events())
            if (e.time <= len && due(e.time) && !fire(e)) return;
        return;
    }
    // Each cycle touched by the step is visited, and event times are shifted by its start. With
    // length 2 and a step from 1.5 to 4.5, a looping event at 0.5 is due at 2.5 and 4.5; under
    // PingPong cycle 1 runs backward and puts it at 2 + 2 - 0.5 = 3.5.
    const int first_cycle = static_cast<int>(std::floor(from / len));
    const int last_cycle = std::min(static_cast<int>(std::floor(to / len)), first_cycle + max_cycles_per_step);
    for (int k = first_cycle; k <= last_cycle; ++k) {
        const bool backward = wrap == WrapMode::PingPong && (k % 2) == 1;
        const float base = static_cast<float>(k) * len;
        if (!backward) {
            for (const ClipEvent& e : clip->events())
                if (e.time <= len && due(base + e.time) && !fire(e)) return;
        } else {
            for (auto it = clip->events().rbegin(); it != clip->events().rend(); ++it)
                if (it->time <= len && due(base + len - it->time) && !fire(*it)) return;
        }
    }
}

}  // namespace engine
