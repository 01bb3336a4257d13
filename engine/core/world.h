#pragma once
// The runtime: every object of the loaded scenes, frame time, the one random generator, the
// scheduler of timed sequences, the scene list and the engine services. One frame runs the fixed
// phases listed in frame_phase.h.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/frame_phase.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

// Base of engine services kept by the world (physics, input, audio, ...).
class Service {
public:
    virtual ~Service() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }

    // Runs one frame with the given unscaled step (seconds). A step longer than `longest_tick` is
    // played as the fewest equal ticks no longer than it (give or take 5%, as a display's frames
    // jitter round their period), so that what moves, collides, follows and walks a path does the
    // same at any frame rate: each tick is a whole frame to the components, services and sequences
    // (every phase, its own delta, one more frame_count), and the backend draws once after the
    // last. A quit asked for in a tick ends the frame there.
    void frame(float unscaled_step);
    // How many ticks frame(unscaled_step) plays.
    int ticks_for(float unscaled_step) const;
    // Seconds; 0 plays every frame as one tick, whatever its length.
    float longest_tick = 1.0f / 60.0f;

    GameObject* create(std::string name, GameObject* parent = nullptr);
    // A copy of `prefab` placed at `position` turned by `rotation`, both in the world.
    GameObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // A copy of `prefab` at its parent's origin, turned as its parent is (at the world's origin,
    // unturned, with none).
    GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    // Deferred to the end of the frame (or after `delay` game seconds). Calling it twice is harmless.
    void destroy(GameObject* object, double delay = 0.0);
    void destroy(Component* component);
    // At once: callbacks run now; the memory is released at the end of the frame.
    void destroy_immediate(GameObject* object);
    // The object's root is kept when a scene is replaced.
    void dont_destroy_on_load(GameObject* object);

    // Lookups see active objects only; with several, the first in a depth-first walk of the hierarchy.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_object_of_type() const;
    template <class T>
    std::vector<T*> find_objects_of_type() const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    std::size_t object_count() const;

    // Services: one instance per type, created on first use and destroyed after every object.
    template <class S>
    S& service();
    template <class S>
    S* find_service() const;
    template <class S>
    S& install(std::unique_ptr<S> service);

    // Engine modules hook their work into the frame phases.
    using PhaseHook = std::function<void()>;
    int add_phase_hook(FramePhase phase, PhaseHook hook);
    void remove_phase_hook(int id);

    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void detail::index_component(World& world, Component* c, int type_id);
    friend void detail::unindex_component(Component* c);

    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject* instantiate(const Prefab& prefab, GameObject* parent, const std::optional<Placement>& placement);
    void add_root(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> detach(GameObject* object);
    void component_enabled(Component* c);
    void component_disabled(Component* c);
    void destroy_now(GameObject* object);
    void destroy_component_now(Component* c);
    void run_phase(FramePhase phase);
    void run_starts();
    void run_updates();
    void end_of_frame();
    void sweep_lists();
    void unload_scene_objects();
    template <class Visit>
    GameObject* walk_active(Visit&& visit) const;

    // Every object not yet destroyed, by name and by tag, so finds look at a few candidates only.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, std::vector<GameObject*>, KeyHash, std::equal_to<>>;
    static void index_insert(Index& index, const std::string& key, GameObject* object, int GameObject::*slot);
    static void index_erase(Index& index, const std::string& key, GameObject* object, int GameObject::*slot);
    void index_object(GameObject* object);
    void unindex_object(GameObject* object);
    // The candidates the walk of active objects would reach, in its order.
    std::vector<GameObject*> reached_in_walk_order(const std::vector<GameObject*>& candidates) const;
    int current_scene_serial() const { return scene_serial_; }
    // Past this many components of a type a walk of the world is as cheap as ordering them.
    static constexpr std::size_t kMostComponentsToOrder = 48;
    // Components not yet destroyed, by the number of the class they were made as.
    void index_component(Component* c, int type_id);
    void unindex_component(Component* c);
    static void unindex_freed_component(Component* c);
    // The listed components that are a T and that the walk of active objects reaches.
    template <class T>
    void reached_of_type(std::vector<Component*>& out) const;
    // `reached` (reached by the walk) in the walk's order: objects in hierarchy order, and on one
    // object its components in order. False, leaving it as it is, past the number worth ordering.
    bool order_as_walk(std::vector<Component*>& reached) const;
    // The first of `reached` in the walk's order, or nullptr if none.
    static Component* first_in_walk(const std::vector<Component*>& reached);
    static bool reached_by_type_walk(const Component* c);

    static constexpr float kTickSlack = 0.05f;  // see frame()

    Time time_;
    Random random_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    Index by_name_;
    Index by_tag_;
    std::vector<std::vector<Component*>> by_type_;
    std::vector<Component*> updates_;
    std::vector<Component*> late_updates_;
    std::vector<Ref<Component>> start_queue_;
    std::vector<Ref<GameObject>> destroy_queue_;
    std::vector<Ref<Component>> component_destroy_queue_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayed_destroys_;
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::vector<std::shared_ptr<Component>> component_graveyard_;
    struct Hook {
        int id;
        FramePhase phase;
        PhaseHook fn;
    };
    std::vector<Hook> hooks_;
    int next_hook_id_ = 1;
    // In the order installed (destroyed in reverse), and by service number for lookups.
    std::vector<std::pair<int, std::unique_ptr<Service>>> services_;
    std::vector<Service*> service_slots_;
    int scene_serial_ = 1;
    bool quit_requested_ = false;
    bool tearing_down_ = false;
};

template <class T>
void World::reached_of_type(std::vector<Component*>& out) const {
    for (const auto& list : by_type_) {
        // Every component of one class is a T or none is.
        if (list.empty() || !component_cast<T>(list.front())) continue;
        for (Component* c : list)
            if (reached_by_type_walk(c)) out.push_back(c);
    }
}

template <class T>
T* World::find_object_of_type() const {
    std::vector<Component*> reached;
    reached_of_type<T>(reached);
    if (reached.size() > kMostComponentsToOrder) {
        for (const auto& root : roots_)
            if (!root->destroyed())
                if (T* t = root->get_component_in_children<T>(false)) return t;
        return nullptr;
    }
    Component* first = first_in_walk(reached);
    return first ? component_cast<T>(first) : nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
    std::vector<Component*> reached;
    reached_of_type<T>(reached);
    std::vector<T*> out;
    if (!order_as_walk(reached)) {
        for (const auto& root : roots_)
            if (!root->destroyed())
                for (T* t : root->get_components_in_children<T>(false)) out.push_back(t);
        return out;
    }
    out.reserve(reached.size());
    for (Component* c : reached) out.push_back(component_cast<T>(c));
    return out;
}

// Where the depth-first walk of the finds meets `c`: its object's hierarchy path, then its place
// among the object's components. Keys compare as find_objects_of_type orders what it finds.
std::vector<int> walk_order_key(const Component& c);

namespace detail {
int next_service_type_id();
}

// A number per service class, handed out the first time the class is asked for.
template <class S>
int service_type_id() {
    static const int id = detail::next_service_type_id();
    return id;
}

template <class S>
S* World::find_service() const {
    const auto id = static_cast<std::size_t>(service_type_id<S>());
    return id < service_slots_.size() ? static_cast<S*>(service_slots_[id]) : nullptr;
}

template <class S>
S& World::service() {
    if (S* s = find_service<S>()) return *s;
    if constexpr (std::is_constructible_v<S, World&>)
        return install(std::make_unique<S>(*this));
    else
        return install(std::make_unique<S>());
}

template <class S>
S& World::install(std::unique_ptr<S> service) {
    static_assert(std::is_base_of_v<Service, S>, "services derive from engine::Service");
    S* raw = service.get();
    const int id = service_type_id<S>();
    for (auto& [type, s] : services_)
        if (type == id) {
            service_slots_[static_cast<std::size_t>(id)] = raw;
            s = std::move(service);
            return *raw;
        }
    services_.emplace_back(id, std::move(service));
    if (static_cast<std::size_t>(id) >= service_slots_.size()) service_slots_.resize(static_cast<std::size_t>(id) + 1, nullptr);
    service_slots_[static_cast<std::size_t>(id)] = raw;
    return *raw;
}

}  // namespace engine
