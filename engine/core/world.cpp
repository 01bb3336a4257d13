/*
 * Plays the world's frames and owns the objects, components and services that live in them.
 * frame() splits a long step into ticks, and each tick advances time_, runs the phases in a fixed
 * order and ends by freeing what was destroyed. Enabling a component puts it on the update lists
 * and the start queue, and run_starts and run_updates work through these by index while callbacks
 * add to them or blank entries. Destruction is normally queued and carried out in end_of_frame,
 * where sweep_lists closes the gaps and the graveyards release the memory. Lookups go through
 * indexes by name, tag and type, whose lists are in no useful order, so the finds put candidates
 * back into hierarchy order.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {

// Members are built in the order the class declares them, so time_ is ready when the scheduler
// takes it. scenes_ gets the world while roots_ and everything declared after it is still unbuilt.
World::World() : scheduler_(time_), scenes_(*this) {}

World::~World() {
    tearing_down_ = true;
    // Objects first (their callbacks may still use services), then the services in reverse order.
    auto roots = roots_;
    // Goes over a copy, because destroy_now takes each root out of roots_ through detach.
    for (auto& r : roots) destroy_now(r.get());
    roots_.clear();
    // These lists hold raw pointers, so they are emptied before the graveyards release the memory
    // pointed to.
    by_type_.clear();
    updates_.clear();
    late_updates_.clear();
    graveyard_.clear();
    component_graveyard_.clear();
    while (!services_.empty()) {
        // Out of the lookups first, as when it was popped off the list before.
        auto last = std::move(services_.back());
        services_.pop_back();
        // A service destructor that looks up its own type with find_service gets null, while
        // services installed earlier still answer.
        service_slots_[static_cast<std::size_t>(last.first)] = nullptr;
        last.second.reset();
    }
}

int World::ticks_for(float unscaled_step) const {
    const float longest = longest_tick * (1.0f + kTickSlack);
    // The negated comparison also catches a NaN longest_tick. An infinite or NaN step must not
    // reach the cast to int below, which is undefined for it.
    if (!(longest > 0.0f) || !std::isfinite(unscaled_step) || unscaled_step <= longest) return 1;
    // With longest_tick at 1/60 the limit is 0.0175 s. A step of 0.017 stays one tick; a step of
    // 0.1 gives 5.71, rounded up to 6 ticks of 0.0167 each.
    return static_cast<int>(std::ceil(unscaled_step / longest));
}

void World::frame(float unscaled_step) {
    const int ticks = ticks_for(unscaled_step);
    // One tick plays the step as given, so a frame at or under the longest tick is what it always was.
    const float step = ticks > 1 ? unscaled_step / static_cast<float>(ticks) : unscaled_step;
    for (int i = 0; i < ticks; ++i) {
        time_.advance(step);                   // 1
        // Whatever is enabled here is in start_queue_ before step 4, so it starts in this same
        // tick.
        scenes_.apply_pending(step);           // 2
        run_phase(FramePhase::Input);          // 3
        run_starts();                          // 4
        run_phase(FramePhase::Contacts);       // 5
        run_phase(FramePhase::PointerEvents);  // 6
        run_updates();                         // 7
        scheduler_.run_sequences();            // 8
        run_phase(FramePhase::Animation);      // 9
        // Runs once per tick, before Render, so render hooks no longer meet objects whose queued
        // destruction fell due in this tick.
        end_of_frame();                        // 10
        run_phase(FramePhase::Render);         // 11
        // Tested after the last phase, so the tick in which the quit was requested is still played
        // to its end.
        if (quit_requested_) break;            // nothing plays on after a quit
    }
}

// The returned pointer does not own the object. Ownership lies with the parent's children_ or with
// roots_ until destroy_now moves it to the graveyard.
GameObject* World::create(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        raw->refresh_activation();
    } else {
        add_root(std::move(object));
    }
    return raw;
}

GameObject* World::instantiate(const Prefab& prefab, GameObject* parent) {
    return instantiate(prefab, parent, std::nullopt);
}

GameObject* World::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
    return instantiate(prefab, parent, Placement{position, rotation});
}

GameObject* World::instantiate(const Prefab& prefab, GameObject* parent, const std::optional<Placement>& placement) {
    auto object = std::make_shared<GameObject>(*this, prefab.name);
    GameObject* raw = object.get();
    // Activation waits until the object is built and placed; the hold is lifted just before
    // refresh_activation below. For the same reason a root is pushed straight into roots_, since
    // add_root would refresh it at once.
    raw->activation_hold_ = 1;
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    if (prefab.build) prefab.build(*raw);
    // The build may have destroyed its own object at once. The graveyard keeps it until the end of
    // the tick, so the caller gets a pointer that can still be read but is marked destroyed.
    if (raw->destroyed_) return raw;
    // Placed after the build, which may move the parent (a canvas laying itself out, say).
    if (placement) {
        raw->transform_.set_position(placement->position);
        raw->transform_.set_rotation(placement->rotation);
    } else {
        // Any local position or rotation the build gave the top object is overwritten; its local
        // scale is kept.
        raw->transform_.set_local_position(glm::vec3(0.0f));
        raw->transform_.set_local_rotation(glm::quat(1, 0, 0, 0));
    }
    raw->activation_hold_ = 0;
    raw->refresh_activation();
    return raw;
}

void World::add_root(std::shared_ptr<GameObject> object) {
    GameObject* raw = object.get();
    roots_.push_back(std::move(object));
    raw->refresh_activation();
}

// Takes the object out of its parent's list or the roots and hands ownership to the caller, or
// returns empty if it is not listed. The transform is not told here; it notices the new parent in
// follow_parent.
std::shared_ptr<GameObject> World::detach(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    if (it == list.end()) return {};
    // Copied before the erase, which could otherwise drop the last owner.
    auto self = *it;
    list.erase(it);
    object->parent_ = nullptr;
    return self;
}

void World::component_enabled(Component* c) {
    c->enable_called_ = true;
    if (c->has_update_) {
        c->update_slot_ = static_cast<int>(updates_.size());
        updates_.push_back(c);
    }
    if (c->has_late_update_) {
        c->late_update_slot_ = static_cast<int>(late_updates_.size());
        late_updates_.push_back(c);
    }
    // A component switched off and on again before its first start is queued only once.
    if (!c->started_ && !c->start_queued_) {
        c->start_queued_ = true;
        start_queue_.emplace_back(c);
    }
    // Called last, so that an on_enable which disables its own component finds the slots already
    // set and can be undone by component_disabled.
    c->on_enable();
}

void World::component_disabled(Component* c) {
    c->enable_called_ = false;
    // The entry is blanked, not erased, because run_updates may be going through the list by index
    // at this moment. sweep_lists closes the gap later.
    if (c->update_slot_ >= 0) updates_[static_cast<std::size_t>(c->update_slot_)] = nullptr;
    if (c->late_update_slot_ >= 0) late_updates_[static_cast<std::size_t>(c->late_update_slot_)] = nullptr;
    c->update_slot_ = -1;
    c->late_update_slot_ = -1;
    c->on_disable();
}

void World::run_phase(FramePhase phase) {
    // Hooks added during a phase run from the next frame.
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        // Runs a copy, since the hook may add hooks, which can move the vector's storage, or
        // remove itself, which empties the stored function.
        PhaseHook fn = hooks_[i].fn;
        fn();
    }
}

int World::add_phase_hook(FramePhase phase, PhaseHook hook) {
    hooks_.push_back({next_hook_id_, phase, std::move(hook)});
    return next_hook_id_++;
}

// Only empties the function and leaves the entry, so the indexes of a phase in progress stay
// right. A hook removed before its turn is skipped in that same phase, and an unknown id does
// nothing.
void World::remove_phase_hook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void World::run_starts() {
    std::vector<Ref<Component>> queue;
    // Components enabled by a start() go into the fresh queue and start in the next tick.
    queue.swap(start_queue_);
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared before the enabled test, so that a component skipped here can be queued again by
        // component_enabled.
        c->start_queued_ = false;
        if (c->started_) continue;
        if (!c->enable_called_) continue;  // queued again when it is next enabled
        // Set before the call, so that a start() which disables and re-enables its component does
        // not queue it a second time.
        c->started_ = true;
        c->start();
    }
}

void World::run_updates() {
    // Components enabled during the pass are appended and run from the next frame.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        // A component enabled after run_starts, say by a contact hook, is already in the list but
        // not started, so its first update waits for the next tick.
        if (c && c->started_) c->update();
    }
    const std::size_t late_count = late_updates_.size();
    for (std::size_t i = 0; i < late_count; ++i) {
        Component* c = late_updates_[i];
        if (c && c->started_) c->late_update();
    }
}

// Closes the gaps left by disabled components, keeps the order of the rest and rewrites their
// slots. [A, null, B] becomes [A, B], and B's slot goes from 2 to 1. Must not run during
// run_updates, which relies on fixed indexes.
void World::sweep_lists() {
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->*slot = static_cast<int>(out);
            list[out++] = list[i];
        }
        list.resize(out);
    };
    compact(updates_, &Component::update_slot_);
    compact(late_updates_, &Component::late_update_slot_);
}

void World::destroy(GameObject* object, double delay) {
    if (!object || object->destroyed_) return;
    // The due time is in game seconds, so the delay stands still while time is held or the time
    // scale is 0. Repeated calls add further entries, and the destroyed_ test in destroy_now makes
    // the later ones do nothing.
    if (delay > 0.0)
        delayed_destroys_.push_back({object->ref(), time_.time + delay});
    else
        destroy_queue_.push_back(object->ref());
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component_destroy_queue_.emplace_back(component);
}

void World::destroy_immediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    destroy_now(object);
}

void World::destroy_now(GameObject* object) {
    if (object->destroyed_) return;
    auto keep = object->shared_from_this();
    // Depth first: disable and destroy callbacks of the whole subtree, children before parents.
    std::vector<std::shared_ptr<GameObject>> kids = object->children_;
    // Goes over a copy, as each child removes itself from children_ when it is detached.
    for (auto& k : kids) destroy_now(k.get());
    // Set before the components go: destroy_component_now then leaves components_ unchanged, which
    // keeps the index loop below right, and a callback that destroys this object again returns
    // early.
    object->destroyed_ = true;
    for (std::size_t i = 0; i < object->components_.size(); ++i) destroy_component_now(object->components_[i].get());
    object->active_in_hierarchy_ = false;
    // Detached only after the callbacks, so on_disable and on_destroy can still reach the parent.
    auto self = detach(object);
    unindex_object(object);
    // Kept until end_of_frame, so raw pointers held by callers further up stay readable for the
    // rest of the tick.
    if (self) graveyard_.push_back(std::move(self));
}

void World::destroy_component_now(Component* c) {
    if (c->destroyed_) return;
    scheduler_.stop_owned_by(c);
    if (c->enable_called_) component_disabled(c);
    c->destroyed_ = true;
    unindex_component(c);
    // A component that never awoke gets no on_destroy.
    if (c->awoken_) c->on_destroy();
    scheduler_.stop_owned_by(c);  // on_destroy must not leave sequences behind
    GameObject* owner = c->owner_;
    // With the whole object going, the component stays in its list and is freed together with it.
    if (!owner->destroyed_) {
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            component_graveyard_.push_back(*it);
            list.erase(it);
        }
    }
}

void World::dont_destroy_on_load(GameObject* object) {
    if (!object) return;
    // Marks the root, so the whole tree around the object survives unload_scene_objects, not just
    // the object passed in.
    object->root()->scene_serial_ = -1;
}

// Visits active objects depth first in hierarchy order until `visit` returns true.
template <class Visit>
GameObject* World::walk_active(Visit&& visit) const {
    std::vector<GameObject*> stack;
    // Pushed in reverse so that the first root is popped first. With roots A and B and a child C
    // of A, the visits go A, C, B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Its children are never pushed, so an inactive object hides everything below it.
        if (!o->active_in_hierarchy_) continue;
        if (visit(o)) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

void World::index_insert(Index& index, const std::string& key, GameObject* object, int GameObject::*slot) {
    auto it = index.find(std::string_view(key));
    if (it == index.end()) it = index.emplace(key, std::vector<GameObject*>{}).first;
    object->*slot = static_cast<int>(it->second.size());
    it->second.push_back(object);
}

void World::index_erase(Index& index, const std::string& key, GameObject* object, int GameObject::*slot) {
    auto it = index.find(std::string_view(key));
    if (it == index.end()) return;
    auto& list = it->second;
    const auto at = static_cast<std::size_t>(object->*slot);
    if (at < list.size() && list[at] == object) {
        // The last entry fills the hole, which makes removal quick but shuffles the list: taking A
        // out of [A, B, C] leaves [C, B]. Hence the finds must order their candidates themselves.
        list[at] = list.back();
        list[at]->*slot = static_cast<int>(at);
        list.pop_back();
    }
    // Has to follow the swap, which writes the object's own slot back when it was the last entry.
    object->*slot = -1;
    if (list.empty()) index.erase(it);
}

// A slot of -1 means not listed, so indexing an object twice adds it only once.
void World::index_object(GameObject* object) {
    if (object->name_slot_ < 0) index_insert(by_name_, object->name_, object, &GameObject::name_slot_);
    if (object->tag_slot_ < 0) index_insert(by_tag_, object->tag_, object, &GameObject::tag_slot_);
}

// The current name and tag serve as keys, so a rename must unindex before the change and index
// again after it.
void World::unindex_object(GameObject* object) {
    if (object->name_slot_ >= 0) index_erase(by_name_, object->name_, object, &GameObject::name_slot_);
    if (object->tag_slot_ >= 0) index_erase(by_tag_, object->tag_, object, &GameObject::tag_slot_);
}

namespace {

// Past this many candidates a walk of the world is as cheap as ordering them.
constexpr std::size_t kMostCandidatesToOrder = 48;

// Whether the walk of active objects reaches `o`: it and everything above it are active.
bool reached_by_walk(const GameObject* o) {
    for (; o; o = o->parent())
        if (!o->active_in_hierarchy()) return false;
    return true;
}

}  // namespace

std::vector<GameObject*> World::reached_in_walk_order(const std::vector<GameObject*>& candidates) const {
    std::vector<GameObject*> reached;
    for (GameObject* o : candidates)
        if (reached_by_walk(o)) reached.push_back(o);
    if (reached.size() < 2) return reached;
    std::vector<std::pair<std::vector<int>, GameObject*>> keyed;
    keyed.reserve(reached.size());
    for (GameObject* o : reached) keyed.emplace_back(o->hierarchy_path(), o);
    // Paths compare element by element and a parent's path is the beginning of its children's, so
    // {0} comes before {0, 2}, and that before {1}: the order of the depth-first walk.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) reached[i] = keyed[i].second;
    return reached;
}

GameObject* World::find(std::string_view name) const {
    auto it = by_name_.find(name);
    if (it == by_name_.end()) return nullptr;
    const auto& candidates = it->second;
    if (candidates.size() > kMostCandidatesToOrder)
        return walk_active([name](GameObject* o) { return o->name_ == name; });
    GameObject* best = nullptr;
    std::vector<int> best_at;
    for (GameObject* o : candidates) {
        if (!reached_by_walk(o)) continue;
        if (!best) {
            best = o;
            continue;
        }
        // The path of the first match is worked out only once a second one turns up, so a unique
        // name costs no path at all.
        if (best_at.empty()) best_at = best->hierarchy_path();
        auto at = o->hierarchy_path();
        if (at < best_at) {
            best = o;
            best_at = std::move(at);
        }
    }
    return best;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return {};
    if (it->second.size() <= kMostCandidatesToOrder) return reached_in_walk_order(it->second);
    std::vector<GameObject*> out;
    walk_active([&](GameObject* o) {
        if (o->tag_ == tag) out.push_back(o);
        // Never stops the walk, so every match is collected, already in hierarchy order.
        return false;
    });
    return out;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return nullptr;
    if (it->second.size() > kMostCandidatesToOrder)
        return walk_active([tag](GameObject* o) { return o->tag_ == tag; });
    auto all = reached_in_walk_order(it->second);
    return all.empty() ? nullptr : all.front();
}

namespace detail {

int next_service_type_id() {
    static int next = 0;
    // Numbers run from 0 without gaps, so they can index service_slots_ directly.
    return next++;
}

void index_component(World& world, Component* c, int type_id) { world.index_component(c, type_id); }

void unindex_component(Component* c) { World::unindex_freed_component(c); }

}  // namespace detail

void World::index_component(Component* c, int type_id) {
    // A negative type number or a component already listed is left alone.
    if (type_id < 0 || c->type_slot_ >= 0) return;
    c->type_id_ = type_id;
    const auto at = static_cast<std::size_t>(type_id);
    if (at >= by_type_.size()) by_type_.resize(at + 1);
    c->type_slot_ = static_cast<int>(by_type_[at].size());
    by_type_[at].push_back(c);
}

void World::unindex_freed_component(Component* c) {
    // The world is found through the owner, which must still be alive at this point.
    if (c->owner_) c->owner_->world_->unindex_component(c);
}

void World::unindex_component(Component* c) {
    const int slot = c->type_slot_;
    if (slot < 0) return;
    c->type_slot_ = -1;
    const auto at = static_cast<std::size_t>(c->type_id_);
    if (at >= by_type_.size()) return;
    auto& list = by_type_[at];
    const auto i = static_cast<std::size_t>(slot);
    // The slot counts only while the list really holds c there. A repeated call for the same
    // component must not take out another one that has since moved into its place.
    if (i >= list.size() || list[i] != c) return;
    list[i] = list.back();
    list[i]->type_slot_ = slot;
    list.pop_back();
}

// The walk for components enters an object only when it and every object above it are active and
// not destroyed, and takes a component not destroyed.
bool World::reached_by_type_walk(const Component* c) {
    if (c->destroyed_) return false;
    for (const GameObject* o = c->owner_; o; o = o->parent_)
        if (!o->active_in_hierarchy_ || o->destroyed_) return false;
    return true;
}

// The place among the object's components is counted from the lowest int, so that it sorts before
// the paths of the object's children.
std::vector<int> walk_order_key(const Component& c) {
    const GameObject& owner = c.game_object();
    std::vector<int> key = owner.hierarchy_path();
    const auto& list = owner.components();
    int place = 0;
    while (place < static_cast<int>(list.size()) && list[static_cast<std::size_t>(place)].get() != &c) ++place;
    // On an object at {0, 2} the second component gets {0, 2, lowest + 1}, which sorts before {0,
    // 2, 0}, the object's first child.
    key.push_back(std::numeric_limits<int>::min() + place);
    return key;
}


// Looks for the smallest key in one pass instead of sorting, and builds no key when there is only
// one candidate.
Component* World::first_in_walk(const std::vector<Component*>& reached) {
    if (reached.empty()) return nullptr;
    if (reached.size() == 1) return reached.front();
    Component* best = reached.front();
    std::vector<int> best_at = walk_order_key(*best);
    for (std::size_t i = 1; i < reached.size(); ++i) {
        auto at = walk_order_key(*reached[i]);
        if (at < best_at) {
            best = reached[i];
            best_at = std::move(at);
        }
    }
    return best;
}

bool World::order_as_walk(std::vector<Component*>& reached) const {
    // On false the caller walks the hierarchy from the roots instead.
    if (reached.size() > kMostComponentsToOrder) return false;
    if (reached.size() < 2) return true;
    std::vector<std::pair<std::vector<int>, Component*>> keyed;
    keyed.reserve(reached.size());
    for (Component* c : reached) keyed.emplace_back(walk_order_key(*c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) reached[i] = keyed[i].second;
    return true;
}

// Counts inactive objects too. The order of the visits does not matter here, so nothing is pushed
// in reverse.
std::size_t World::object_count() const {
    std::size_t n = 0;
    std::vector<const GameObject*> stack;
    for (const auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : o->children_) stack.push_back(c.get());
    }
    return n;
}

void World::end_of_frame() {
    // Comes first, so that objects destroyed by these sequences go in the sweep below.
    scheduler_.run_end_of_frame();
    // Game time is a sum of float deltas and can end a hair short of the due time; the small
    // margin keeps that from costing one more tick.
    for (auto& d : delayed_destroys_)
        if (time_.time + 1e-7 >= d.due) {
            if (GameObject* o = d.object.get()) destroy_queue_.push_back(o->ref());
            // Only emptied here; the entry is erased after the loop, so the vector does not change
            // while it is being gone through.
            d.object.reset();
        }
    std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.object; });
    // Destroy calls made by destruction callbacks are handled in the same sweep.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapped out because callbacks may queue more while this batch runs. Those land in the
        // emptied member and are taken by the next round.
        comps.swap(component_destroy_queue_);
        for (auto& c : comps)
            if (Component* raw = c.get()) destroy_component_now(raw);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroy_queue_);
        for (auto& o : objs)
            if (GameObject* raw = o.get()) destroy_now(raw);
    }
    sweep_lists();
    // Memory goes last, once both queues have run dry and no destruction callback is left to run.
    graveyard_.clear();
    component_graveyard_.clear();
}

void World::unload_scene_objects() {
    auto roots = roots_;
    // Goes over a copy, as destroy_now edits roots_. Only roots carry the mark that spares them,
    // so children are not asked.
    for (auto& r : roots)
        if (r->scene_serial_ != -1) destroy_now(r.get());
    ++scene_serial_;
}

}  // namespace engine
