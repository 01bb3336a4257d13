/*
 * Keeps raw pointers to registered colliders in dense slot arrays, with their world shapes copied
 * into parallel arrays under the same index. Each contacts phase refreshes those shapes, lets a
 * broad phase propose candidate pairs, tests them exactly and files the overlaps in `pairs_`
 * through `touch`. Pairs whose `seen` mark is behind the phase's stamp have ended. Listeners are
 * called only after this bookkeeping, exits before enters, because a callback may unregister
 * colliders and so change the lists and pairs. Ray and point queries refresh the same shape arrays
 * before reading them, except for raycasts while a `ShapesHeld` lives.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/listener_dispatch.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : world_(world), presses_(world, *this) {
    world.service<Input>();
    world.service<Screen>();
    contacts_hook_ = world.add_phase_hook(FramePhase::Contacts, [this] { step_contacts(); });
    pointer_hook_ = world.add_phase_hook(FramePhase::PointerEvents, [this] { presses_.step(); });
}

// Both hooks capture `this`, so they have to leave the World before this object is gone.
PhysicsWorld::~PhysicsWorld() {
    world_.remove_phase_hook(contacts_hook_);
    world_.remove_phase_hook(pointer_hook_);
}

// The smaller id goes into the high half, so the order of the arguments does not matter: ids 7 and
// 3 both ways give (3 << 32) | 7. 2D and 3D ids come from one sequence, which lets both kinds
// share `pairs_`.
std::uint64_t PhysicsWorld::key(std::uint32_t x, std::uint32_t y) {
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// `slot_` is the index in `colliders_` and also the registered flag (-1 when out), so adding twice
// does nothing. The version bump tells `refresh_shapes` that slots no longer match the filed
// shapes.
void PhysicsWorld::add(Collider& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    ++registry_version_;
}

// No version bump here: the 2D shapes are rebuilt in full at every refresh, so no kept data
// depends on the slots.
void PhysicsWorld::add(Collider2D& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<int>(colliders_2d_.size());
    colliders_2d_.push_back(&c);
}

// Fills the hole with the last collider, so removal takes no shifting: with A, B, C in slots 0, 1,
// 2, removing A puts C in slot 0. When `c` is itself the last, the swap writes its own slot back,
// which is why `slot_` becomes -1 only afterwards. Recorded move contacts hold raw pointers and
// must go too, or the next contacts phase would touch a departed collider.
void PhysicsWorld::remove(Collider& c) {
    if (c.slot_ < 0) return;
    colliders_[c.slot_] = colliders_.back();
    colliders_[c.slot_]->slot_ = c.slot_;
    colliders_.pop_back();
    c.slot_ = -1;
    ++registry_version_;
    std::erase_if(moved_contacts_, [&](const MovedContact& m) { return m.mover == &c || m.other == &c; });
    remove_pairs_of(&c);
}

void PhysicsWorld::remove(Collider2D& c) {
    if (c.slot_ < 0) return;
    colliders_2d_[c.slot_] = colliders_2d_.back();
    colliders_2d_[c.slot_]->slot_ = c.slot_;
    colliders_2d_.pop_back();
    c.slot_ = -1;
    remove_pairs_of(&c);
}

// Erases all the pairs first and tells the exits afterwards: a listener may disable another
// collider, which comes back into this method and would invalidate the iterator.
void PhysicsWorld::remove_pairs_of(Component* c) {
    std::vector<Pair> gone;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == c || it->second.b == c) {
            gone.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // The departing collider is still intact here (on_disable runs before destruction).
    for (const Pair& p : gone) tell_exit(p);
}

void PhysicsWorld::refresh_shapes() {
    const std::size_t n = colliders_.size();
    if (filed_version_ != registry_version_) {  // slots changed hands: take and file every shape afresh
        shapes_.resize(n);
        shape_bounds_.resize(n);
        // A stamp of 0 differs from that of any computed shape, so the loop below takes every slot
        // again.
        shape_stamps_.assign(n, 0);
        grid_.reset(static_cast<int>(n));
        filed_version_ = registry_version_;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Collider& c = *colliders_[i];
        // `shape()` has to run before the stamp and bounds are read, as it is what brings both up
        // to date.
        const Shape3D& shape = c.shape();
        if (shape_stamps_[i] == c.shape_stamp_) continue;
        shapes_[i] = shape;
        shape_bounds_[i] = c.bounds_;
        shape_stamps_[i] = c.shape_stamp_;
        grid_.place(static_cast<int>(i), c.bounds_);
    }
    // Noted for `refresh_shapes_once_per_frame`, which compares them to decide whether this
    // refresh still serves.
    shapes_frame_ = world_.time().frame_count;
    shapes_version_ = registry_version_;
}

// Holds may nest: only the outermost refreshes, and raycasts go back to refreshing for themselves
// once the count returns to 0.
PhysicsWorld::ShapesHeld::ShapesHeld(PhysicsWorld& physics) : physics_(physics) {
    if (physics_.shapes_held_++ == 0) physics_.refresh_shapes();
}

PhysicsWorld::ShapesHeld::~ShapesHeld() { --physics_.shapes_held_; }

// Movement within a frame does not cause a refresh here; only a new frame or a changed
// registration does.
void PhysicsWorld::refresh_shapes_once_per_frame() {
    if (shapes_frame_ != world_.time().frame_count || shapes_version_ != registry_version_) refresh_shapes();
}

void PhysicsWorld::refresh_shapes_2d() {
    shapes_2d_.resize(colliders_2d_.size());
    z_2d_.resize(colliders_2d_.size());
    for (std::size_t i = 0; i < colliders_2d_.size(); ++i) {
        shapes_2d_[i] = colliders_2d_[i]->world_shape();
        z_2d_[i] = colliders_2d_[i]->transform().position().z;
    }
}

// Records that a pair overlaps in this phase. An unknown pair is created and queued for its enter;
// a known one only has its mark and contact renewed, so its exit later carries the last contact
// seen.
void PhysicsWorld::touch(Component* a, std::uint32_t id_a, Component* b, std::uint32_t id_b, PairKind kind,
                         Penetration contact) {
    if (id_a > id_b) {  // side a is the older collider: it hears first
        std::swap(a, b);
        std::swap(id_a, id_b);
        // The normal runs from b towards a, so swapping the sides reverses it.
        contact.normal = -contact.normal;
    }
    const std::uint64_t k = key(id_a, id_b);
    auto it = pairs_.find(k);
    if (it != pairs_.end() && it->second.kind != kind) {  // a trigger flag changed mid-overlap
        // The old pair leaves under its old kind and a new one enters under the same key, so
        // listeners hear, say, a trigger exit followed by a collision enter.
        exited_.push_back(it->second);
        pairs_.erase(it);
        it = pairs_.end();
    }
    if (it == pairs_.end()) {
        Pair p;
        p.a = a;
        p.b = b;
        p.kind = kind;
        it = pairs_.emplace(k, p).first;
        entered_.push_back(k);
    }
    Pair& p = it->second;
    p.seen = stamp_;
    p.contact = contact;
}

void PhysicsWorld::step_contacts() {
    // A fresh stamp makes every pair stale until `touch` marks it again.
    ++stamp_;
    entered_.clear();
    exited_.clear();

    refresh_shapes();
    // Solids are grown by `contact_offset` so that two with a small gap between them still become
    // candidates; the exact test then applies the offset once as its margin. Triggers need real
    // overlap and keep their plain bounds.
    bounds_.resize(shapes_.size());
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        bounds_[i] = colliders_[i]->is_trigger ? shape_bounds_[i] : shape_bounds_[i].grown(contact_offset);
    contact_stamps_.resize(shape_stamps_.size(), 0);
    broad_3d_.find_pairs(bounds_, candidates_);
    for (auto [i, j] : candidates_) {
        Collider* a = colliders_[i];
        Collider* b = colliders_[j];
        if (&a->game_object() == &b->game_object()) continue;
        const bool trigger = a->is_trigger || b->is_trigger;
        if (auto pen = pair_test(i, j, trigger ? 0.0f : contact_offset))
            touch(a, a->id_, b, b->id_, trigger ? PairKind::Trigger : PairKind::Collision, *pen);
    }
    // Copied only after the loop, since `pair_test` compares against the stamps of the previous
    // phase.
    contact_stamps_ = shape_stamps_;
    // Must come before the 2D pass, which overwrites the `candidates_` whose count it uses.
    forget_old_tests();
    // The trigger flags are read again because they may have changed since the move. For a pair
    // also found above, the contact from the move replaces the tested one.
    for (const MovedContact& m : moved_contacts_)
        if (!m.mover->is_trigger && !m.other->is_trigger)
            touch(m.mover, m.mover->id_, m.other, m.other->id_, PairKind::Collision, m.contact);
    moved_contacts_.clear();

    refresh_shapes_2d();
    // Flat boxes at z 0 let the 2D pass reuse the 3D bounds type. World z plays no part, so 2D
    // colliders at different depths still trigger each other.
    bounds_.resize(shapes_2d_.size());
    for (std::size_t i = 0; i < shapes_2d_.size(); ++i)
        bounds_[i] = {glm::vec3(shapes_2d_[i].bounds_min(), 0.0f), glm::vec3(shapes_2d_[i].bounds_max(), 0.0f)};
    broad_2d_.find_pairs(bounds_, candidates_);
    for (auto [i, j] : candidates_) {
        Collider2D* a = colliders_2d_[i];
        Collider2D* b = colliders_2d_[j];
        if (&a->game_object() == &b->game_object() || !(a->is_trigger || b->is_trigger)) continue;
        if (overlap(shapes_2d_[i], shapes_2d_[j])) touch(a, a->id_, b, b->id_, PairKind::Trigger2D, {});
    }

    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen != stamp_) {
            exited_.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }

    // Callbacks may disable colliders, which changes pairs_ and the registration lists: work from copies.
    const std::vector<Pair> exits = std::move(exited_);
    const std::vector<std::uint64_t> enters = std::move(entered_);
    exited_.clear();
    entered_.clear();
    // An exit callback may end a pair that is waiting for its enter; `tell_enter` looks the key up
    // again and then skips it.
    for (const Pair& p : exits) tell_exit(p);
    for (std::uint64_t k : enters) tell_enter(k);
}

// Spares resting pairs the exact test. If two colliders stop moving, the first phase with
// unchanged stamps tests them and keeps the result, and later phases return it while stamps and
// margin stay the same. Pairs with a moving side skip the map altogether.
std::optional<Penetration> PhysicsWorld::pair_test(int i, int j, float margin) {
    // A shape taken anew since the last contacts phase has no test kept: no need to look.
    if (shape_stamps_[i] != contact_stamps_[i] || shape_stamps_[j] != contact_stamps_[j])
        return penetrate(shapes_[i], shapes_[j], margin);
    PairTest& t = tests_[key(colliders_[i]->id_, colliders_[j]->id_)];
    t.seen = stamp_;
    // Stamps are unique to one computation of one collider's shape, so they also tell the order.
    const std::uint64_t first = shape_stamps_[i], second = shape_stamps_[j];
    if (t.first != first || t.second != second || t.margin != margin || first == 0 || second == 0) {
        t.first = first;
        t.second = second;
        t.margin = margin;
        t.result = penetrate(shapes_[i], shapes_[j], margin);
    }
    return t.result;
}

// Sweeps only once the map has clearly outgrown its use, so the cost is not paid every phase: with
// 100 candidates, entries not used in this phase stay until there are more than 264.
void PhysicsWorld::forget_old_tests() {
    if (tests_.size() <= 2 * candidates_.size() + 64) return;
    std::erase_if(tests_, [this](const auto& entry) { return entry.second.seen != stamp_; });
}

// Each told flag is set before its call. If side a's listener disables a collider of the pair,
// `remove_pairs_of` then sends the exit to a, which heard the enter, and not to b, which did not.
// The calls get copies because the map entry may vanish under them.
void PhysicsWorld::tell_enter(std::uint64_t k) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) return;
    it->second.told_a = true;
    const Pair first = it->second;
    tell(first, true, true);
    it = pairs_.find(k);  // the call may have ended the pair
    if (it == pairs_.end()) return;
    it->second.told_b = true;
    const Pair second = it->second;
    tell(second, false, true);
}

// Takes a pair already out of `pairs_` and calls only the sides that were told of the enter.
void PhysicsWorld::tell_exit(const Pair& pair) {
    if (pair.told_a) tell(pair, true, false);
    if (pair.told_b) tell(pair, false, false);
}

void PhysicsWorld::tell(const Pair& pair, bool side_a, bool enter) {
    Component* self = side_a ? pair.a : pair.b;
    Component* other = side_a ? pair.b : pair.a;
    // Exits run while a collider is being torn down; its object may already be leaving.
    GameObject& object = self->game_object();
    switch (pair.kind) {
        case PairKind::Trigger: {
            auto& o = *static_cast<Collider*>(other);
            for_each_listener(object, [&](ContactListener& l) { enter ? l.on_trigger_enter(o) : l.on_trigger_exit(o); });
            break;
        }
        case PairKind::Collision: {
            Collision c;
            c.collider = static_cast<Collider*>(other);
            c.point = pair.contact.point;
            // The stored normal points towards a; side b needs it reversed to have it point
            // towards itself.
            c.normal = side_a ? pair.contact.normal : -pair.contact.normal;
            for_each_listener(object, [&](ContactListener& l) { enter ? l.on_collision_enter(c) : l.on_collision_exit(c); });
            break;
        }
        case PairKind::Trigger2D: {
            auto& o = *static_cast<Collider2D*>(other);
            for_each_listener(object,
                              [&](ContactListener& l) { enter ? l.on_trigger_enter_2d(o) : l.on_trigger_exit_2d(o); });
            break;
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float max_distance, TriggerQuery triggers) {
    const float len = glm::length(ray.direction);
    // Written as a negation so that a NaN distance is turned away along with negative ones.
    if (len < 1e-9f || !(max_distance >= 0.0f)) return std::nullopt;
    const glm::vec3 dir = ray.direction / len;
    if (shapes_held_ == 0) refresh_shapes();
    std::optional<RaycastHit> best;
    auto test = [&](std::size_t i) {
        const Collider& c = *colliders_[i];
        if (c.is_trigger && (triggers == TriggerQuery::Ignore || (triggers == TriggerQuery::Sight && !c.blocks_sight)))
            return;
        // Each hit shortens the reach for the shapes that follow. At equal distance the collider
        // tested first stays.
        const float reach = best ? best->distance : max_distance;
        if (auto h = ray_cast(shapes_[i], ray.origin, dir, reach)) {
            if (best && h->distance >= best->distance) return;
            best = RaycastHit{colliders_[i], ray.origin + dir * h->distance, h->distance, h->normal};
        }
    };
    // Only what lies near the ray can be hit. The box around it is grown for rounding: a hit point
    // sits on the shape and on the ray only up to a few units in the last place.
    const glm::vec3 end = ray.origin + dir * max_distance;
    const Aabb along{glm::min(ray.origin, end), glm::max(ray.origin, end)};
    const glm::vec3 far = glm::max(glm::abs(along.min), glm::abs(along.max));
    // The slack scales with the coordinates because float error does: a ray from the origin along
    // x with a reach of 100 gets 0.01 + 1e-5 * (100 + 100) = 0.012.
    const float slack = 0.01f + 1e-5f * (std::max({far.x, far.y, far.z}) + max_distance);
    // When the grid declines the query, every collider is tested instead.
    if (grid_.query(along.grown(slack), near_)) {
        for (int i : near_) test(static_cast<std::size_t>(i));
    } else {
        for (std::size_t i = 0; i < colliders_.size(); ++i) test(i);
    }
    return best;
}

std::vector<Collider2D*> PhysicsWorld::overlap_point_all(glm::vec2 world_point) {
    refresh_shapes_2d();
    std::vector<std::pair<float, Collider2D*>> hits;
    for (std::size_t i = 0; i < colliders_2d_.size(); ++i)
        if (shapes_2d_[i].contains(world_point)) hits.emplace_back(z_2d_[i], colliders_2d_[i]);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // Ties in z: later in hierarchy order comes first. Paths are built only for the few hits.
    std::vector<Collider2D*> out;
    // Walks runs of equal z: for depths 1, 1, 3 the first run is i = 0, j = 2 and gets sorted by
    // path, then i = 2, j = 3 goes out as it is.
    for (std::size_t i = 0; i < hits.size();) {
        std::size_t j = i;
        while (j < hits.size() && hits[j].first == hits[i].first) ++j;
        if (j - i > 1) {
            std::vector<std::pair<std::vector<int>, Collider2D*>> tied;
            for (std::size_t k = i; k < j; ++k) tied.emplace_back(hits[k].second->game_object().hierarchy_path(), hits[k].second);
            // Paths compare element by element, largest first, so {0, 2, 1} comes before both {0,
            // 2} and {0, 1, 5}.
            std::stable_sort(tied.begin(), tied.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
            for (auto& t : tied) out.push_back(t.second);
        } else {
            out.push_back(hits[i].second);
        }
        i = j;
    }
    return out;
}

Collider2D* PhysicsWorld::overlap_point(glm::vec2 world_point) {
    const auto all = overlap_point_all(world_point);
    return all.empty() ? nullptr : all.front();
}

// The lowest world z wins whichever way the ray points, so the result need not be the first
// collider along the ray. A ray almost parallel to the z planes picks nothing, which also keeps
// the division below from blowing up.
Collider2D* PhysicsWorld::pick_2d(const Ray& ray) {
    if (std::abs(ray.direction.z) < 1e-6f) return nullptr;
    refresh_shapes_2d();
    Collider2D* best = nullptr;
    float best_z = 0.0f;
    std::vector<int> best_path;
    for (std::size_t i = 0; i < colliders_2d_.size(); ++i) {
        // With the origin at z -10 and a direction z of 2, a collider at z 0 is crossed at t = 5.
        // A negative t lies behind the origin.
        const float t = (z_2d_[i] - ray.origin.z) / ray.direction.z;
        if (t < 0.0f) continue;
        const glm::vec3 p = ray.origin + ray.direction * t;
        if (!shapes_2d_[i].contains(glm::vec2(p))) continue;
        if (best && z_2d_[i] > best_z) continue;
        // Built only for colliders that contain the crossing point and are not already beaten on
        // z.
        std::vector<int> path = colliders_2d_[i]->game_object().hierarchy_path();
        if (best && z_2d_[i] == best_z && path < best_path) continue;
        best = colliders_2d_[i];
        best_z = z_2d_[i];
        best_path = std::move(path);
    }
    return best;
}

}  // namespace engine
