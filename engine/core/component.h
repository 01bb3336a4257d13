#pragma once
// Base of everything attached to a game object. The world calls, in this order over a life:
//   awake()      when added to an active object, or at the object's first activation
//   on_enable()  every time it becomes active and enabled;  on_disable() every time it stops being so
//   start()      once, before its first per-frame step
//   update()     every frame ("after movement"), only if the class overrides it
//   late_update() after every update(), only if the class overrides it
//   on_destroy() once, when its object (or it) is destroyed, if awake() ran
// Sequences and invokes it owns end when its object is deactivated or destroyed or its scene is left.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scheduler.h"
#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class World;

namespace detail {
int next_component_type_id();
// The world's index of components by class: a component joins it as it is added to an object and
// leaves it when destroyed (or, never destroyed, when freed).
void index_component(World& world, Component* c, int type_id);
void unindex_component(Component* c);
}  // namespace detail

// A number per component class, handed out the first time the class is asked for.
template <class T>
int component_type_id() {
    static const int id = detail::next_component_type_id();
    return id;
}

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() {
        if (type_slot_ >= 0) detail::unindex_component(this);
    }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const { return enable_called_; }
    bool destroyed() const { return destroyed_; }
    // The number of the class this component was made as (component_type_id), -1 if unknown.
    int type_id() const { return type_id_; }

    SequenceId start_sequence(Sequence sequence);
    void stop_sequence(SequenceId id);
    void stop_all_sequences();
    bool is_sequence_running(SequenceId id) const;

    // Game-time invokes, owned like sequences.
    Scheduler::InvokeId invoke(std::function<void()> fn, double delay);
    Scheduler::InvokeId invoke_repeating(std::function<void()> fn, double delay, double repeat_every);
    void cancel_invoke(Scheduler::InvokeId id);

    // Lifecycle hooks: override them as public (the world detects overridden update / late_update).
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_destroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    int type_id_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool enable_called_ = false;
    bool destroyed_ = false;
    bool has_update_ = false;
    bool has_late_update_ = false;
    int update_slot_ = -1;
    int late_update_slot_ = -1;
    int type_slot_ = -1;  // its place in the world's list of its class, -1 when not listed
};

// True when T (or a base between T and Component) overrides update / late_update.
template <class T>
constexpr bool overrides_update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
template <class T>
constexpr bool overrides_late_update = !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;

// `c` as a T, with the meaning of dynamic_cast<T*>(c). Whether a class is a T is learned once per
// class with a dynamic_cast and kept, so a search over many components compares numbers.
// The world and its components are used from one thread, and so is what is kept here.
template <class T>
T* component_cast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const int id = c->type_id();
        if (id < 0) return dynamic_cast<T*>(c);
        static std::vector<unsigned char> known;  // per class number: 0 not yet known, 1 is a T, 2 is not
        const auto slot = static_cast<std::size_t>(id);
        if (slot >= known.size()) known.resize(slot + 1, 0);
        if (known[slot] == 0) {
            T* t = dynamic_cast<T*>(c);
            known[slot] = t ? 1 : 2;
            return t;
        }
        if (known[slot] == 2) return nullptr;
        if constexpr (requires(Component* p) { static_cast<T*>(p); })
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
