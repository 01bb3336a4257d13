/*
 * Lists an Accessible in the ScreenTree while it is enabled, and works out the box it is seen in.
 * Without an explicit size, the box comes from a walk down the subtree that grows one pair of
 * bounds by the corners of each enabled mesh.
 */
#include "engine/ui/accessible.h"


#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {

namespace {

// Grows [lo, hi] by the meshes of `o` and its active descendants; `to_root` maps o's space to the
// Accessible's.
void add_meshes(const GameObject& o, const glm::mat4& to_root, bool is_root, glm::vec3& lo, glm::vec3& hi) {
    for (const auto& c : o.components()) {
        if (c->destroyed() || !c->is_active_and_enabled()) continue;
        const MeshRenderer* mesh = component_cast<MeshRenderer>(c.get());
        if (!mesh) continue;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the side on x, y and z: i = 5 is +x, -y, +z. All eight
            // corners are needed because a rotation can make any of them the outermost.
            const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            const glm::vec3 local = mesh->center + mesh->size * sign;
            const glm::vec3 p = is_root ? local : glm::vec3(to_root * glm::vec4(local, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    for (int i = 0; i < o.child_count(); ++i) {
        const GameObject* child = o.child(i);
        if (child->destroyed() || !child->active_in_hierarchy()) continue;
        add_meshes(*child, to_root * child->transform().local_matrix(), false, lo, hi);
    }
}

}  // namespace

Accessible::Box Accessible::seen_box() const {
    if (local_size != glm::vec3(0.0f)) return {local_center, local_size};
    glm::vec3 lo(1e30f), hi(-1e30f);
    add_meshes(game_object(), glm::mat4(1.0f), true, lo, hi);
    // The bounds start inverted, so lo above hi means no mesh was met.
    if (lo.x > hi.x) return {local_center, glm::vec3(0.0f)};
    return {(lo + hi) * 0.5f, hi - lo};
}

void Accessible::on_enable() { world().service<ScreenTree>().add(*this, role); }

void Accessible::on_disable() {
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

}  // namespace engine
