/*
 * Enabling a component puts it in the service's list, disabling takes it out, and a world phase
 * hook runs step(), which ticks the list by index. Ticks can enable or disable components, so
 * removal during a step only empties the slot and the list is compacted once the loop is over.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

namespace engine {

void AnimatedComponent::on_enable() {
    world().service<AnimationSystem>().add(this);
    // A false return leaves the start pending, and tick() repeats the call once, just before the
    // first animate().
    auto_start_pending_ = !animation_enabled();
}

void AnimatedComponent::on_disable() {
    if (auto* system = world().find_service<AnimationSystem>()) system->remove(this);
    animation_disabled();
}

void AnimatedComponent::tick(float dt) {
    if (auto_start_pending_) {
        auto_start_pending_ = false;
        animation_enabled();
    }
    animate(dt);
}

long long AnimatedComponent::current_frame() const { return world().time().frame_count; }

AnimationSystem::AnimationSystem(World& world)
    : world_(world), hook_(world.add_phase_hook(FramePhase::Animation, [this] { step(); })) {}

AnimationSystem::~AnimationSystem() { world_.remove_phase_hook(hook_); }

void AnimationSystem::add(AnimatedComponent* component) { members_.emplace_back(component); }

void AnimationSystem::remove(AnimatedComponent* component) {
    for (auto& m : members_)
        if (m.get() == component) {
            m.reset();
            has_holes_ = true;
        }
    // Erasing while step() is running would shift later members down, and its index would then
    // pass over one of them.
    if (!stepping_) std::erase_if(members_, [](const Ref<AnimatedComponent>& m) { return !m; });
}

std::size_t AnimationSystem::count() const {
    return static_cast<std::size_t>(std::count_if(members_.begin(), members_.end(), [](const auto& m) { return bool(m); }));
}

void AnimationSystem::step() {
    const Time& time = world_.time();
    stepping_ = true;
    // Members enabled during this phase wait for the next frame.
    const std::size_t n = members_.size();
    // Members are reached by index because an add() during a tick may reallocate the vector and
    // invalidate iterators.
    for (std::size_t i = 0; i < n; ++i) {
        AnimatedComponent* c = members_[i].get();
        if (!c) {
            has_holes_ = true;
            continue;
        }
        if (!c->is_active_and_enabled()) continue;
        c->tick(c->unscaled_time ? time.unscaled_delta : time.delta);
    }
    stepping_ = false;
    if (has_holes_) {
        std::erase_if(members_, [](const Ref<AnimatedComponent>& m) { return !m; });
        has_holes_ = false;
    }
}

}  // namespace engine
