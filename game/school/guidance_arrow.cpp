#include "game/school/guidance_arrow.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/accessible.h"
#include "game/core/ui_kit.h"
#include "game/school/arrow.h"
#include "game/school/school_scene_kit.h"

namespace game::school_scene {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;

// The guidance arrow: a solid arrow pointing along its +z, over the child's head where the follow
// camera always sees it. A round shaft and a cone head, both yellow, with a dark orange collar under
// the head and a cap on the tail, so it reads as an arrow from behind, from the side or from above.
GameObject* build_guidance_arrow(World& world, GameObject* character, GameObject* anchor) {
    GameObject* a = world.create("GuidanceArrow", character);
    a->transform().set_local_position(anchor->transform().local_position());
    auto* agent = a->add_component<engine::NavMeshAgent>();
    agent->speed = 0.0f;  // the arrow plans from where it stands; Arrow moves it with the anchor
    agent->update_rotation = false;
    agent->base_offset = anchor->transform().local_position().y;
    auto* arrow = a->add_component<Arrow>();
    arrow->pos = anchor;
    const glm::vec4 yellow{1.0f, 0.80f, 0.08f, 1.0f};
    const glm::vec4 rim{0.85f, 0.35f, 0.02f, 1.0f};
    // Cylinders and cones stand along their y: laid down, they run along the arrow's z.
    auto along_z = [&](const char* name, MeshShape kind, float z, glm::vec3 size, glm::vec4 c) {
        GameObject* part = kit::shape(world, name, a, kind, {0.0f, 0.0f, z}, size, c);
        part->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
        part->get_component<engine::MeshRenderer>()->cast_shadow = false;
        return part;
    };
    along_z("Shaft", MeshShape::Cylinder, -0.25f, {0.22f, 0.8f, 0.22f}, yellow);
    along_z("Tail", MeshShape::Cylinder, -0.66f, {0.28f, 0.06f, 0.28f}, rim);
    along_z("Collar", MeshShape::Cylinder, 0.16f, {0.66f, 0.06f, 0.66f}, rim);
    along_z("Head", MeshShape::Cone, 0.44f, {0.6f, 0.5f, 0.6f}, yellow);
    ui_kit::mark(*a, engine::ScreenRole::Guide, "arrow")->points = true;
    return a;
}

}  // namespace game::school_scene
