#include "game/characters/guidance_arrow.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/accessible.h"
#include "game/characters/arrow.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"

namespace game {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;

// The guidance arrow: a solid arrow pointing along its +z, over the child's head where the follow
// camera sees it. It glows (drawn unlit), so no side of it turns dark away from the sun. The follow
// camera mostly sees its tail: a yellow hub, three red fins, and the orange collar with a white rim
// behind them. From the side or from above: a yellow shaft and cone head, the collar between them,
// the fins at the back.
GameObject* build_guidance_arrow(World& world, GameObject* character, GameObject* anchor) {
    GameObject* a = world.create("GuidanceArrow", character);
    a->transform().set_local_position(anchor->transform().local_position());
    auto* agent = a->add_component<engine::NavMeshAgent>();
    agent->speed = 0.0f;  // the arrow plans from where it stands; Arrow moves it with the anchor
    agent->update_rotation = false;
    agent->base_offset = anchor->transform().local_position().y;
    auto* arrow = a->add_component<Arrow>();
    arrow->pos = anchor;
    const glm::vec4 yellow{1.0f, 0.84f, 0.1f, 1.0f};
    const glm::vec4 collar{1.0f, 0.5f, 0.08f, 1.0f};
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const glm::vec4 fin{0.95f, 0.22f, 0.2f, 1.0f};
    auto glow = [](GameObject* part) {
        auto* mesh = part->get_component<engine::MeshRenderer>();
        mesh->cast_shadow = false;
        mesh->unlit = true;
        return part;
    };
    // Cylinders and cones stand along their y: laid down, they run along the arrow's z.
    auto along_z = [&](const char* name, MeshShape kind, float z, glm::vec3 size, glm::vec4 c) {
        GameObject* part = glow(kit::shape(world, name, a, kind, {0.0f, 0.0f, z}, size, c));
        part->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
        return part;
    };
    along_z("Shaft", MeshShape::Cylinder, -0.25f, {0.22f, 0.8f, 0.22f}, yellow);
    along_z("Tail", MeshShape::Cylinder, -0.66f, {0.3f, 0.06f, 0.3f}, yellow);
    along_z("Rim", MeshShape::Cylinder, 0.17f, {0.72f, 0.04f, 0.72f}, white);
    along_z("Collar", MeshShape::Cylinder, 0.15f, {0.66f, 0.06f, 0.66f}, collar);
    along_z("Head", MeshShape::Cone, 0.44f, {0.6f, 0.5f, 0.6f}, yellow);
    // Fletching: three fins standing out from the shaft past the collar, one of them straight up. A
    // fin is a box on a pivot turned about the shaft.
    for (int k = 0; k < 3; ++k) {
        GameObject* pivot = world.create("Fletching", a);
        pivot->transform().set_local_euler_angles({0.0f, 0.0f, 120.0f * static_cast<float>(k)});
        glow(kit::box(world, "Fin", pivot, {0.0f, 0.29f, -0.48f}, {0.08f, 0.36f, 0.34f}, fin));
    }
    // Seen as its body, tail to tip and collar wide; the fins and the rim are trim on it.
    engine::Accessible* seen = ui_kit::mark(*a, engine::ScreenRole::Guide, "arrow");
    seen->points = true;
    seen->local_size = {0.66f, 0.66f, 1.38f};
    return a;
}

}  // namespace game
