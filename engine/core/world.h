#pragma once
// The runtime: every object of the loaded scenes, frame time, the one random generator, the
// scheduler of timed sequences, the scene list and the engine services. One frame runs the fixed
// phases listed in frame_phase.h.
#include <functional>
#include <memory>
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

    // Runs one frame with the given unscaled step (seconds).
    void frame(float unscaled_step);

    GameObject* create(std::string name, GameObject* parent = nullptr);
    GameObject* instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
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

    Time time_;
    Random random_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    Index by_name_;
    Index by_tag_;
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
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    int scene_serial_ = 1;
    bool quit_requested_ = false;
    bool tearing_down_ = false;
};

template <class T>
T* World::find_object_of_type() const {
    for (const auto& root : roots_)
        if (!root->destroyed())
            if (T* t = root->get_component_in_children<T>(false)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
    std::vector<T*> out;
    for (const auto& root : roots_)
        if (!root->destroyed())
            for (T* t : root->get_components_in_children<T>(false)) out.push_back(t);
    return out;
}

template <class S>
S* World::find_service() const {
    for (const auto& [type, s] : services_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(s.get());
    return nullptr;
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
    for (auto& [type, s] : services_)
        if (type == std::type_index(typeid(S))) {
            s = std::move(service);
            return *raw;
        }
    services_.emplace_back(std::type_index(typeid(S)), std::move(service));
    return *raw;
}

}  // namespace engine
