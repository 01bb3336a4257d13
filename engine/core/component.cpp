/*
 * Forwards a component's requests to its owner object, its world and the world's scheduler, and
 * turns changes of the enabled flag into lifecycle calls. The forwarding goes through owner_,
 * which is null until GameObject::attach_component() sets it, so a component's constructor can't
 * use it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace detail {
int next_component_type_id() {
    // One counter serves the component_type_id() templates of all classes. It starts at 0, which
    // leaves -1 free to mean unknown.
    static int next = 0;
    return next++;
}
}  // namespace detail

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; GameObject::refresh_activation() reads it at
    // the next activation.
    if (!owner_->active_in_hierarchy()) return;
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        // awake() may have destroyed or disabled this component, or enabled it already through a
        // nested set_enabled(), so the state is checked again.
        if (!destroyed_ && enabled_ && !enable_called_) world().component_enabled(this);
    } else if (enable_called_) {
        world().component_disabled(this);
    }
}

SequenceId Component::start_sequence(Sequence sequence) {
    // An inactive object cannot run sequences: the sequence is dropped, as it would be stopped at once.
    if (destroyed_ || !owner_->active_in_hierarchy()) return 0;
    return world().scheduler().start(this, std::move(sequence));
}

void Component::stop_sequence(SequenceId id) { world().scheduler().stop(id); }
void Component::stop_all_sequences() { world().scheduler().stop_owned_by(this); }
bool Component::is_sequence_running(SequenceId id) const { return world().scheduler().is_running(id); }

Scheduler::InvokeId Component::invoke(std::function<void()> fn, double delay) {
    return world().scheduler().invoke(this, std::move(fn), delay);
}

Scheduler::InvokeId Component::invoke_repeating(std::function<void()> fn, double delay, double repeat_every) {
    return world().scheduler().invoke(this, std::move(fn), delay, repeat_every);
}

void Component::cancel_invoke(Scheduler::InvokeId id) { world().scheduler().cancel_invoke(id); }

}  // namespace engine
