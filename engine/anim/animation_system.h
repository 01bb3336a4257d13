#pragma once
// Drives every enabled animated component (clips, animators, timelines, tweens, particles) once a
// frame in FramePhase::Animation, in the order they were enabled. Each gets the frame's game delta,
// or the unscaled delta if its `unscaled_time` is set.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

class AnimatedComponent : public Component {
public:
    // Advance with real time: keeps moving while the time scale is 0 (pause menus).
    bool unscaled_time = false;

    void on_enable() final;
    void on_disable() final;

    virtual void animate(float dt) = 0;
    // What the system calls each frame: a pending auto start, then animate().
    void tick(float dt);

protected:
    // Runs on every enable: play-on-enable behaviour. Return false when it found nothing to start
    // yet (set-up usually follows add_component); it is then tried once more before the next animate.
    virtual bool animation_enabled() { return true; }
    virtual void animation_disabled() {}
    // Something started during the Animation phase of frame N is not advanced in that same phase:
    // its time counts from the next frame. Call at start; skip animate() while it holds.
    void mark_started() { started_frame_ = current_frame(); }
    bool started_this_frame() const { return started_frame_ == current_frame(); }

private:
    long long current_frame() const;
    long long started_frame_ = -1;
    bool auto_start_pending_ = false;
};

class AnimationSystem : public Service {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void add(AnimatedComponent* component);
    void remove(AnimatedComponent* component);
    std::size_t count() const;

private:
    void step();

    World& world_;
    int hook_;
    std::vector<Ref<AnimatedComponent>> members_;
    bool stepping_ = false;
    bool has_holes_ = false;
};

}  // namespace engine
