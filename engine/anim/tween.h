#pragma once
// A tween set up on an object: moves one property of its own object from a start value to an end
// value over a duration, after a delay, along an easing curve, for a number of loops. The last
// step of every pass lands exactly on that pass's end value.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/anim/animation_system.h"
#include "engine/anim/ease.h"

namespace engine {

class HasOpacity;

enum class TweenProperty {
    Scale,          // local scale
    LocalPosition,
    LocalRotation,  // local Euler angles in degrees, interpolated per axis (a turn can exceed 180)
    Opacity,        // x of from/to, on a HasOpacity component of the same object
};

enum class LoopType {
    Restart,  // every pass runs from -> to
    Yoyo,     // passes alternate from -> to, to -> from
};

enum class TweenState { Idle, Delayed, Playing, Paused, Complete };

class Tween : public AnimatedComponent {
public:
    TweenProperty property = TweenProperty::Scale;
    std::optional<glm::vec3> from;  // empty: the value the property has when the tween starts
    glm::vec3 to{1.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = default_ease;
    int loops = 1;  // passes; -1 repeats forever
    LoopType loop_type = LoopType::Restart;
    bool play_on_enable = false;
    bool destroy_on_complete = false;  // removes this component once complete
    std::function<void()> on_complete;

    // Starts from the beginning when idle or complete; resumes when paused; no-op while playing.
    void play();
    // Holds the current value until play().
    void pause();
    // Back to the beginning (the same start value as the first play) and playing.
    void restart();
    // Stops where it is; on_complete does not run. destroy_on_complete tweens are removed.
    void kill();
    // Jumps to the final value and completes (on_complete runs).
    void complete();

    bool is_playing() const { return state_ == TweenState::Playing || state_ == TweenState::Delayed; }
    TweenState state() const { return state_; }
    // Seconds into the tween, delay excluded, over all passes.
    float elapsed() const { return elapsed_; }

    void animate(float dt) override;

protected:
    bool animation_enabled() override;

private:
    glm::vec3 read() const;
    void write(const glm::vec3& v);
    HasOpacity* opacity_target() const;
    void begin();
    void apply_at(float t);
    void finish(bool run_callback);

    TweenState state_ = TweenState::Idle;
    TweenState paused_from_ = TweenState::Playing;
    glm::vec3 start_{0.0f};
    bool have_start_ = false;
    float delay_left_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace engine
