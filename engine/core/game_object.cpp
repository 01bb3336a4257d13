/*
 * Keeps one object's place in the scene tree and its activation. A parent, or the world for root
 * objects, owns its children through shared pointers, while parent_ is a plain pointer back up.
 * Changes of activation, parent or components can run component callbacks, and these may change
 * the same object again, so the code sets its state before calling out and checks it again
 * afterwards. Names and tags are mirrored in the world's indexes and must change together with
 * them.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/expect.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), scene_serial_(world.current_scene_serial()), transform_(*this) {
    world_->index_object(this);
}

// Destroyed objects have left the index already; this covers one freed without being destroyed.
GameObject::~GameObject() {
    if (name_slot_ >= 0 || tag_slot_ >= 0) world_->unindex_object(this);
}

// A negative slot means the object is not in the index, so only the string changes.
void GameObject::set_name(std::string name) {
    if (name_slot_ < 0) {
        name_ = std::move(name);
        return;
    }
    // The entry is filed under the old name, so it must be taken out before name_ changes and put
    // back after.
    World::index_erase(world_->by_name_, name_, this, &GameObject::name_slot_);
    name_ = std::move(name);
    World::index_insert(world_->by_name_, name_, this, &GameObject::name_slot_);
}

void GameObject::set_tag(std::string tag) {
    if (tag_slot_ < 0) {
        tag_ = std::move(tag);
        return;
    }
    // Same order as in set_name(): out under the old tag, in under the new one.
    World::index_erase(world_->by_tag_, tag_, this, &GameObject::tag_slot_);
    tag_ = std::move(tag);
    World::index_insert(world_->by_tag_, tag_, this, &GameObject::tag_slot_);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= child_count()) {
        programmer_error("'" + name_ + "' has no child " + std::to_string(index) + " (it has " +
                         std::to_string(child_count()) + ")");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

// Takes one path part per level: "arm/hand" looks for "arm" among the direct children, then "hand"
// among those of that child. The first match is final, so with two children named "arm" the second
// is not tried. An empty path gives this object.
GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        // Here `at` is the last object matched, so a path that breaks off halfway gives null
        // rather than a partial result.
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

int GameObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Gathered from this object upwards, then reversed to read from the root: the first child of the
// third root collects 0, 2 and returns {2, 0}.
std::vector<int> GameObject::hierarchy_path() const {
    std::vector<int> path;
    for (const GameObject* o = this; o; o = o->parent_) path.push_back(o->sibling_index());
    std::reverse(path.begin(), path.end());
    return path;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::parent_active() const { return parent_ ? parent_->active_in_hierarchy_ : true; }

void GameObject::set_active(bool active) {
    // The object's own flag is kept even under an inactive parent, and takes effect once the
    // parent becomes active.
    if (active_self_ == active || destroyed_) return;
    active_self_ = active;
    refresh_activation();
}

// Brings active_in_hierarchy_ in line with the object's own flag, the hold count, the parent and
// destruction, then tells components and children. Without a change it does nothing, so it may be
// called freely.
void GameObject::refresh_activation() {
    const bool now = active_self_ && activation_hold_ == 0 && parent_active() && !destroyed_;
    if (now == active_in_hierarchy_) return;
    // Set before any callback, so callbacks see the new state and a nested refresh compares
    // against it.
    active_in_hierarchy_ = now;
    auto self = shared_from_this();  // a callback may destroy this object at once
    // Components first, then children; callbacks may add components or change activation again.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A callback switched the object the other way; that nested call has already done its own
        // pass, and going on would apply an outdated state.
        if (active_in_hierarchy_ != now) break;
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            // The flag is set before the call, so a nested refresh from inside awake() does not
            // wake the component twice.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            // awake() may have disabled or destroyed the component or deactivated the object, and
            // a nested refresh may already have enabled it.
            if (active_in_hierarchy_ && c->enabled_ && !c->enable_called_ && !c->destroyed_) world_->component_enabled(c);
        } else {
            if (c->enable_called_) world_->component_disabled(c);
            // Runs for components that were not enabled too, since they can still own running
            // sequences or invokes.
            world_->scheduler().stop_owned_by(c);
        }
    }
    // Walks a copy, because callbacks may add, move or remove children. The copy also keeps each
    // child alive, and the parent test below skips those that have moved away.
    std::vector<std::shared_ptr<GameObject>> kids = children_;
    for (auto& k : kids) {
        if (active_in_hierarchy_ != now) break;
        if (!k->destroyed_ && k->parent_ == this) k->refresh_activation();
    }
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world_placement) {
    if (new_parent == parent_ || new_parent == this || destroyed_) return;
    for (GameObject* p = new_parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World placement has to be read before detaching, while the old parent still applies.
    const glm::vec3 world_pos = transform_.position();
    const glm::quat world_rot = transform_.rotation();
    const glm::vec3 world_scale = transform_.lossy_scale();
    // Holds the object between leaving the old list and joining the new one.
    std::shared_ptr<GameObject> self = world_->detach(this);
    parent_ = new_parent;
    if (new_parent)
        new_parent->children_.push_back(std::move(self));
    else
        world_->roots_.push_back(std::move(self));
    transform_.follow_parent();  // drops what this subtree kept of its old placement
    if (keep_world_placement) {
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
        const glm::vec3 parent_scale = new_parent ? new_parent->transform_.lossy_scale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent of 4 becomes a local 0.5. The lower bound avoids
        // dividing by zero under a parent flattened on an axis.
        transform_.set_local_scale(world_scale / glm::max(parent_scale, glm::vec3(1e-6f)));
    }
    // Moving between an active and an inactive parent changes this object's state as well.
    refresh_activation();
}

void GameObject::set_as_last_sibling() {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Copied before the erase, which would otherwise drop the list's hold on the object.
    auto self = *it;
    list.erase(it);
    list.push_back(std::move(self));
}

void GameObject::attach_component(std::shared_ptr<Component> component, int type_id, bool has_update,
                                  bool has_late_update) {
    Component* c = component.get();
    // Owner and type are filled in before awake(), whose code may ask for game_object() or search
    // components by type.
    c->owner_ = this;
    c->type_id_ = type_id;
    c->has_update_ = has_update;
    c->has_late_update_ = has_late_update;
    components_.push_back(std::move(component));
    // On an inactive object the component just waits: refresh_activation() wakes it at the first
    // activation.
    if (!active_in_hierarchy_ || destroyed_) return;
    c->awoken_ = true;
    c->awake();
    if (!c->destroyed_ && c->enabled_ && active_in_hierarchy_ && !c->enable_called_) world_->component_enabled(c);
}

// Marks the whole subtree and runs no callbacks. From then on find_child() skips these objects,
// and set_active() and set_parent() refuse to change them.
void GameObject::mark_destroyed() {
    destroyed_ = true;
    for (auto& k : children_) k->mark_destroyed();
}

}  // namespace engine
