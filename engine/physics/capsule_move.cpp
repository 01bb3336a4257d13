// PhysicsWorld::move_capsule: kinematic movement of a capsule against the solid colliders.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr int kMaxSubsteps = 64;
constexpr int kResolveIterations = 4;
constexpr float kSeparation = 1e-4f;  // left between the capsule and what it was pushed out of
constexpr float kGroundCos = 0.7071f;
constexpr float kLeeway = 0.5f;  // how far others may have moved since the frame's shapes were taken

Shape3D moved_by(Shape3D s, const glm::vec3& offset) {
    s.a += offset;
    s.b += offset;
    s.center += offset;
    return s;
}

}  // namespace

MoveResult PhysicsWorld::move_capsule(CapsuleCollider& capsule, glm::vec3 displacement) {
    MoveResult result;
    Transform& t = capsule.transform();
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
        return result;
    if (!capsule.is_active_and_enabled() || capsule.slot_ < 0) {
        t.set_position(t.position() + displacement);
        result.moved = displacement;
        return result;
    }

    refresh_shapes_once_per_frame();
    const Shape3D start = capsule.shape();
    const float travel = glm::length(displacement);
    Aabb sweep = start.bounds();
    sweep = Aabb{glm::min(sweep.min, sweep.min + displacement), glm::max(sweep.max, sweep.max + displacement)}.grown(
        contact_offset);
    std::vector<int>& solids = move_solids_;
    solids.clear();
    // The bounds first: they lie together, and most colliders are far away.
    const Aabb reach = sweep.grown(kLeeway);
    auto consider = [&](std::size_t i) {
        if (!shape_bounds_[i].overlaps(reach)) return;
        const Collider* c = colliders_[i];
        if (c == &capsule || c->is_trigger || &c->game_object() == &capsule.game_object()) return;
        shapes_[i] = c->shape();
        if (c->bounds_.overlaps(sweep)) solids.push_back(static_cast<int>(i));
    };
    if (grid_.query(reach, near_)) {
        for (int i : near_) consider(static_cast<std::size_t>(i));
    } else {
        for (std::size_t i = 0; i < colliders_.size(); ++i) consider(i);
    }

    // Substeps no longer than half the radius, so a move cannot jump over a wall.
    const float max_step = std::max(start.radius * 0.5f, 1e-3f);
    const int steps = std::clamp(static_cast<int>(std::ceil(travel / max_step)), 1, kMaxSubsteps);
    glm::vec3 step = displacement / static_cast<float>(steps);
    glm::vec3 offset{0.0f};
    std::vector<int>& touched = move_touched_;
    touched.clear();
    for (int s = 0; s < steps; ++s) {
        offset += step;
        for (int iter = 0; iter < kResolveIterations; ++iter) {
            const Shape3D here = moved_by(start, offset);
            int deepest = -1;
            Penetration deepest_pen;
            for (int i : solids) {
                auto pen = penetrate(here, shapes_[i]);
                if (pen && pen->depth > 0.0f && (deepest < 0 || pen->depth > deepest_pen.depth)) {
                    deepest = i;
                    deepest_pen = *pen;
                }
            }
            if (deepest < 0) break;
            const glm::vec3 n = deepest_pen.normal;
            offset += n * (deepest_pen.depth + kSeparation);
            // Slide: what is left of the move loses its part going into the surface.
            const float into = glm::dot(step, n);
            if (into < 0.0f) step -= into * n;
            if (n.y > kGroundCos)
                result.grounded = true;
            else if (n.y < -kGroundCos)
                result.above = true;
            else
                result.side = true;
            auto seen = std::find(touched.begin(), touched.end(), deepest);
            if (seen == touched.end()) {
                touched.push_back(deepest);
                result.hits.push_back(Collision{colliders_[deepest], deepest_pen.point, n});
                moved_contacts_.push_back(MovedContact{&capsule, colliders_[deepest], deepest_pen});
            }
        }
    }
    t.set_position(t.position() + offset);
    shapes_[capsule.slot_] = moved_by(start, offset);  // later moves this frame see it where it went
    shape_stamps_[capsule.slot_] = 0;
    result.moved = offset;
    return result;
}

}  // namespace engine
