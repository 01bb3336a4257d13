#pragma once
// A keyframed clip as plain data: tracks of local position, rotation or scale, each aimed at the
// animated object itself (empty path) or a descendant by path ("a/b"), sampled with linear
// interpolation (rotation keys given as quaternions are slerped; Euler keys are interpolated in
// degrees so a clip can turn past 180). Events are callbacks at clip times.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

enum class WrapMode {
    Once,          // plays to the end, holds the last pose and stops
    Loop,          // starts over at the end
    PingPong,      // plays forward, then backward, and so on
    ClampForever,  // holds the last pose and keeps playing
};

enum class TrackProperty { Position, Rotation, EulerRotation, Scale };

struct VecKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct QuatKey {
    float time = 0.0f;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ClipTrack {
    std::string path;  // "" is the animated object itself
    TrackProperty property = TrackProperty::Position;
    std::vector<VecKey> vec_keys;    // Position, EulerRotation (degrees), Scale
    std::vector<QuatKey> quat_keys;  // Rotation
};

struct ClipEvent {
    float time = 0.0f;
    std::function<void()> callback;
};

class AnimationClip {
public:
    AnimationClip() = default;
    // A length of 0 means "the time of the last key".
    explicit AnimationClip(std::string name, float length = 0.0f, WrapMode wrap = WrapMode::Once);

    const std::string& name() const { return name_; }
    float length() const;
    WrapMode wrap_mode() const { return wrap_; }
    void set_wrap_mode(WrapMode wrap) { wrap_ = wrap; }
    void set_length(float length) { length_ = length; }

    // Keys are sorted by time on the way in; an empty key list adds no track.
    AnimationClip& position(std::string path, std::vector<VecKey> keys);
    AnimationClip& euler_rotation(std::string path, std::vector<VecKey> keys);
    AnimationClip& rotation(std::string path, std::vector<QuatKey> keys);
    AnimationClip& scale(std::string path, std::vector<VecKey> keys);
    AnimationClip& event(float time, std::function<void()> callback);

    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    const std::vector<ClipEvent>& events() const { return events_; }

    // Clip time for a time since the start of playback, under the wrap mode.
    float local_time(float playback_time) const;
    // Poses `root` and the descendants the tracks name at a clip time; missing paths are skipped.
    void sample(GameObject& root, float clip_time) const;

    static void apply(const ClipTrack& track, GameObject& target, float clip_time);
    static glm::vec3 sample_vec(const std::vector<VecKey>& keys, float t);
    static glm::quat sample_quat(const std::vector<QuatKey>& keys, float t);

private:
    AnimationClip& add_vec(std::string path, TrackProperty property, std::vector<VecKey> keys);

    std::string name_;
    float length_ = 0.0f;
    float last_key_ = 0.0f;
    WrapMode wrap_ = WrapMode::Once;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

}  // namespace engine
