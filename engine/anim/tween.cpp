/*
 * Moves one property of the component's own object along an easing curve. begin() captures the
 * start value and resets the clock, animate() advances the clock by the frame's step, and
 * apply_at() turns a clock value into a property value. Reaching the total duration leads to
 * finish(), which may run the callback and destroy the component. The captured start value
 * outlives a run, so a replay begins where the first one did.
 */
#include "engine/anim/tween.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/opacity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

// Looked up afresh for each read and write instead of cached, so a component destroyed mid-tween
// is passed over and no stale pointer is kept.
HasOpacity* Tween::opacity_target() const {
    for (const auto& c : game_object().components())
        if (!c->destroyed())
            if (auto* o = dynamic_cast<HasOpacity*>(c.get())) return o;
    return nullptr;
}

glm::vec3 Tween::read() const {
    const Transform& t = game_object().transform();
    switch (property) {
        case TweenProperty::Scale: return t.local_scale();
        case TweenProperty::LocalPosition: return t.local_position();
        case TweenProperty::LocalRotation: return t.local_euler_angles();
        case TweenProperty::Opacity: {
            const HasOpacity* o = opacity_target();
            return glm::vec3(o ? o->opacity() : 1.0f, 0.0f, 0.0f);
        }
    }
    return glm::vec3(0.0f);
}

void Tween::write(const glm::vec3& v) {
    Transform& t = game_object().transform();
    switch (property) {
        case TweenProperty::Scale: t.set_local_scale(v); break;
        case TweenProperty::LocalPosition: t.set_local_position(v); break;
        case TweenProperty::LocalRotation: t.set_local_euler_angles(v); break;
        case TweenProperty::Opacity:
            if (HasOpacity* o = opacity_target()) o->set_opacity(v.x);
            break;
    }
}

void Tween::begin() {
    if (property == TweenProperty::Opacity && !opacity_target()) {
        log_error("Tween on '" + game_object().name() + "': opacity tween but the object has nothing with an opacity");
        state_ = TweenState::Idle;
        return;
    }
    // Captured before the delay is counted down and only once, so a restart doesn't read back a
    // value the tween itself has written.
    if (!have_start_) {
        start_ = from ? *from : read();
        have_start_ = true;
    }
    elapsed_ = 0.0f;
    delay_left_ = std::max(0.0f, delay);
    mark_started();
    if (delay_left_ > 0.0f) {
        state_ = TweenState::Delayed;
        return;
    }
    state_ = TweenState::Playing;
    apply_at(0.0f);
}

void Tween::play() {
    if (state_ == TweenState::Paused) {
        // A tween paused during its delay goes back to Delayed and waits out the rest of it.
        state_ = paused_from_;
        return;
    }
    if (state_ == TweenState::Idle || state_ == TweenState::Complete) begin();
}

void Tween::pause() {
    if (!is_playing()) return;
    paused_from_ = state_;
    state_ = TweenState::Paused;
}

void Tween::restart() { begin(); }

void Tween::kill() {
    state_ = TweenState::Idle;
    if (destroy_on_complete && !destroyed()) world().destroy(this);
}

void Tween::complete() {
    if (state_ == TweenState::Idle || state_ == TweenState::Complete) return;
    const int passes = loops < 1 ? 1 : loops;
    apply_at(duration * static_cast<float>(passes));
    finish(true);
}

void Tween::apply_at(float t) {
    // A zero duration leaves in_pass at 1, so the end value is written at once.
    const float len = duration > 0.0f ? duration : 0.0f;
    int pass = 0;
    float in_pass = 1.0f;
    if (len > 0.0f) {
        pass = static_cast<int>(std::floor(t / len));
        in_pass = (t - static_cast<float>(pass) * len) / len;
        // The instant a pass ends belongs to that pass, so the final value is exact.
        if (pass > 0 && in_pass <= 0.0f) {
            // With duration 2 and t = 4 the division gives pass 2 at 0; this turns it into pass 1
            // at 1, which under Yoyo ends on start_.
            --pass;
            in_pass = 1.0f;
        }
    }
    const bool backward = loop_type == LoopType::Yoyo && (pass % 2) == 1;
    const glm::vec3 a = backward ? to : start_;
    const glm::vec3 b = backward ? start_ : to;
    const float k = evaluate(ease, in_pass);
    write(k >= 1.0f ? b : (k <= 0.0f ? a : a + (b - a) * k));
}

void Tween::finish(bool run_callback) {
    // Set before the callback so that the callback can call play() again; the state is then no
    // longer Complete and the destroy below is skipped.
    state_ = TweenState::Complete;
    if (run_callback && on_complete) {
        // Copied because the callback may replace on_complete while it runs.
        auto fn = on_complete;
        fn();
    }
    if (destroy_on_complete && state_ == TweenState::Complete && !destroyed()) world().destroy(this);
}

void Tween::animate(float dt) {
    if (!is_playing() || started_this_frame()) return;
    if (state_ == TweenState::Delayed) {
        delay_left_ -= dt;
        if (delay_left_ > 0.0f) return;
        dt = -delay_left_;  // the part of the step past the delay counts
        state_ = TweenState::Playing;
    }
    elapsed_ += dt;
    const float total = loops < 0 ? -1.0f : duration * static_cast<float>(loops < 1 ? 1 : loops);
    if (total >= 0.0f && elapsed_ >= total) {
        elapsed_ = total;
        apply_at(total);
        finish(true);
        return;
    }
    if (loops < 0 && duration > 0.0f) {
        // Keep the clock bounded on endless tweens; an even number of passes keeps the yoyo phase.
        const float period = 2.0f * duration;
        // With duration 0.5 the period is 1, so 1.2 becomes 0.2: pass 2 turns into pass 0, both
        // forward.
        if (elapsed_ > period) elapsed_ = std::fmod(elapsed_, period);
    }
    apply_at(elapsed_);
}

bool Tween::animation_enabled() {
    if (!play_on_enable) return false;
    if (state_ == TweenState::Idle || state_ == TweenState::Complete) play();
    return true;
}

}  // namespace engine
