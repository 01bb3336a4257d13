#pragma once
// A scene object: name, tag, active flag, ordered children, a transform and components.
// Objects are owned by the world (roots) or by their parent; hold them elsewhere as Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    // A bad index is a programmer error (engine::expect); release builds then get null.
    GameObject* child(int index) const;
    // Direct child by name, or a path "a/b/c"; inactive children are found too.
    GameObject* find_child(std::string_view path) const;
    int sibling_index() const;
    // The sibling indices from the root down to this object: compared in order, such paths give the
    // hierarchy (depth-first walk) order.
    std::vector<int> hierarchy_path() const;
    // Re-parents, keeping the world placement unless told otherwise. nullptr makes it a root.
    void set_parent(GameObject* parent, bool keep_world_placement = true);
    void set_as_last_sibling();
    GameObject* root();

    template <class T, class... Args>
    T* add_component(Args&&... args);
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // Searches this object, then its descendants depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

private:
    friend class World;
    friend class Transform;

    void attach_component(std::shared_ptr<Component> component, int type_id, bool has_update, bool has_late_update);
    void refresh_activation();
    void mark_destroyed();
    bool parent_active() const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroyed_ = false;
    int activation_hold_ = 0;   // while a template is being built, nothing in it wakes up
    int scene_serial_ = 0;      // which scene load created it; -1 once marked to survive loads
    int name_slot_ = -1;        // its place in the world's index by name, -1 once out of it
    int tag_slot_ = -1;         // and in the index by tag
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Transform transform_;
};

template <class T, class... Args>
T* GameObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    detail::index_component(*world_, raw, component_type_id<T>());
    attach_component(std::move(component), component_type_id<T>(), overrides_update<T>, overrides_late_update<T>);
    return raw;
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = component_cast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed())
            if (auto* t = component_cast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (const auto& child : children_)
        if (!child->destroyed())
            if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_in_hierarchy_) return out;
    for (T* t : get_components<T>()) out.push_back(t);
    for (const auto& child : children_)
        if (!child->destroyed())
            for (T* t : child->get_components_in_children<T>(include_inactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

}  // namespace engine
