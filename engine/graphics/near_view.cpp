/*
 * Switches off the meshes of marked objects while the camera is close to them. Marked components
 * put themselves on the world's NearViewList, and the camera's component walks that list late in
 * each frame and tells each one whether to hide. Each marked component remembers which meshes it
 * switched off, so showing undoes just that.
 */
#include "engine/graphics/near_view.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {
namespace {

// Distance from `p` to the segment from `a` up `height` along y.
float distance_to_upright(glm::vec3 p, glm::vec3 a, float height) {
    const float y = std::clamp(p.y, a.y, a.y + std::max(height, 0.0f));
    return glm::distance(p, glm::vec3(a.x, y, a.z));
}

}  // namespace

void HideNearCamera::set_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        held_.clear();
        for (MeshRenderer* m : game_object().get_components_in_children<MeshRenderer>(true))
            if (m->enabled()) {
                m->set_enabled(false);
                held_.emplace_back(m);
            }
    } else {
        for (const Ref<MeshRenderer>& m : held_)
            if (MeshRenderer* mesh = m.get()) mesh->set_enabled(true);
        held_.clear();
    }
}

void HideNearCamera::on_enable() { world().service<NearViewList>().marked.push_back(this); }

void HideNearCamera::on_disable() {
    // Shown before leaving the list, because late_update no longer reaches it afterwards and its
    // meshes would stay off.
    set_hidden(false);
    if (NearViewList* list = world().find_service<NearViewList>())
        std::erase(list->marked, this);
}

void ClearNearView::late_update() {
    NearViewList* list = world().find_service<NearViewList>();
    if (!list) return;
    const glm::vec3 eye = transform().position();
    for (HideNearCamera* h : list->marked)
        h->set_hidden(distance_to_upright(eye, h->transform().position(), h->height) < h->radius);
}

void ClearNearView::on_disable() {
    if (NearViewList* list = world().find_service<NearViewList>())
        for (HideNearCamera* h : list->marked) h->set_hidden(false);
}

}  // namespace engine
