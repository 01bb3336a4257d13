/*
 * Stores keyframe tracks and timed events, and poses an object hierarchy from them. The builder
 * methods sort their keys and return the clip for chaining. To pose, sample finds each track's
 * target, and apply reads the value between the two keys around the given time. sample does not
 * wrap time itself; local_time does that mapping separately.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Index of the last key at or before t, with the interpolation factor towards the next one.
template <class Key>
std::pair<std::size_t, float> locate(const std::vector<Key>& keys, float t) {
    // Needs at least one key, which the builder methods ensure by dropping empty lists. Times
    // outside the keys hold the first or last one.
    if (t <= keys.front().time) return {0, 0.0f};
    if (t >= keys.back().time) return {keys.size() - 1, 0.0f};
    // The returns above leave t strictly between the first and last key, so a next key exists.
    // With keys at 0, 1 and 3 and t = 1.5, next is index 2, i is 1 and the factor is 0.5 / 2 =
    // 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    return {i, span > 0.0f ? (t - keys[i].time) / span : 1.0f};
}

template <class Key>
void sort_keys(std::vector<Key>& keys) {
    // Stable, so entries with equal times keep the order given. Two keys at one time inside a
    // track thus make a jump: values blend towards the first, then continue from the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(length), wrap_(wrap) {}

// A length of zero or less means the clip ends at its latest key.
float AnimationClip::length() const { return length_ > 0.0f ? length_ : last_key_; }

AnimationClip& AnimationClip::add_vec(std::string path, TrackProperty property, std::vector<VecKey> keys) {
    if (keys.empty()) return *this;
    sort_keys(keys);
    last_key_ = std::max(last_key_, keys.back().time);
    ClipTrack track;
    track.path = std::move(path);
    track.property = property;
    track.vec_keys = std::move(keys);
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::position(std::string path, std::vector<VecKey> keys) {
    return add_vec(std::move(path), TrackProperty::Position, std::move(keys));
}

// Angles blend as plain numbers: halfway from 350 to 10 is 180. Quaternion tracks take slerp's
// shorter arc instead.
AnimationClip& AnimationClip::euler_rotation(std::string path, std::vector<VecKey> keys) {
    return add_vec(std::move(path), TrackProperty::EulerRotation, std::move(keys));
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<VecKey> keys) {
    return add_vec(std::move(path), TrackProperty::Scale, std::move(keys));
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<QuatKey> keys) {
    if (keys.empty()) return *this;
    sort_keys(keys);
    last_key_ = std::max(last_key_, keys.back().time);
    ClipTrack track;
    track.path = std::move(path);
    track.property = TrackProperty::Rotation;
    track.quat_keys = std::move(keys);
    tracks_.push_back(std::move(track));
    return *this;
}

// Unlike a key, an event does not extend a clip whose length comes from its keys.
AnimationClip& AnimationClip::event(float time, std::function<void()> callback) {
    if (!callback) return *this;
    events_.push_back({time, std::move(callback)});
    sort_keys(events_);
    return *this;
}

float AnimationClip::local_time(float t) const {
    const float len = length();
    // Negative times and clips without length end here at 0, which also keeps a zero divisor away
    // from fmod.
    if (t <= 0.0f || len <= 0.0f) return std::max(0.0f, std::min(t, len));
    switch (wrap_) {
        case WrapMode::Once:
        case WrapMode::ClampForever: return std::min(t, len);
        // For a length of 2, time 5 gives 1 and time 2 gives 0, so a loop never returns its end
        // time.
        case WrapMode::Loop: return std::fmod(t, len);
        case WrapMode::PingPong: {
            // One cycle is there and back: for a length of 2, time 3 returns 4 - 3 = 1, on the way
            // back.
            const float m = std::fmod(t, 2.0f * len);
            return m <= len ? m : 2.0f * len - m;
        }
    }
    return std::min(t, len);
}

glm::vec3 AnimationClip::sample_vec(const std::vector<VecKey>& keys, float t) {
    const auto [i, f] = locate(keys, t);
    // With factor 0, i may be the last key, so keys[i + 1] must not be read.
    if (f <= 0.0f) return keys[i].value;
    return glm::mix(keys[i].value, keys[i + 1].value, f);
}

glm::quat AnimationClip::sample_quat(const std::vector<QuatKey>& keys, float t) {
    const auto [i, f] = locate(keys, t);
    if (f <= 0.0f) return keys[i].value;
    return glm::slerp(keys[i].value, keys[i + 1].value, f);
}

void AnimationClip::apply(const ClipTrack& track, GameObject& target, float t) {
    Transform& tr = target.transform();
    switch (track.property) {
        case TrackProperty::Position: tr.set_local_position(sample_vec(track.vec_keys, t)); break;
        case TrackProperty::Scale: tr.set_local_scale(sample_vec(track.vec_keys, t)); break;
        case TrackProperty::EulerRotation: tr.set_local_euler_angles(sample_vec(track.vec_keys, t)); break;
        case TrackProperty::Rotation: tr.set_local_rotation(sample_quat(track.quat_keys, t)); break;
    }
}

void AnimationClip::sample(GameObject& root, float clip_time) const {
    for (const ClipTrack& track : tracks_) {
        // A track whose child is not found is skipped and the rest still apply. If two tracks set
        // the same property of one object, the later added wins.
        GameObject* target = track.path.empty() ? &root : root.find_child(track.path);
        if (target) apply(track, *target, clip_time);
    }
}

}  // namespace engine
