#include "game/core/guidance_arrow.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/accessible.h"
#include "game/core/arrow.h"
#include "game/core/arrow_facing.h"
#include "game/core/palette.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"

namespace game {

using engine::GameObject;
using engine::MeshShape;
using engine::World;
namespace kit = scene_kit;

// The body at this size reads across the school yard: about as wide as the child.
constexpr float kArrowScale = 0.95f;

// The guidance arrow: a flat, thick arrow (a triangle head on a short shaft) with a dark outline
// round it, drawn unlit so no side of it turns dark away from the sun. Its body turns its face
// towards the camera (ArrowFacing), so from behind, in front or beside the child it shows as an
// arrow, never end-on as a disc.
GameObject* build_guidance_arrow(World& world, GameObject* character, GameObject* anchor) {
    GameObject* a = world.create("GuidanceArrow", character);
    a->transform().set_local_position(anchor->transform().local_position());
    auto* agent = a->add_component<engine::NavMeshAgent>();
    agent->speed = 0.0f;  // the arrow plans from where it stands; Arrow moves it with the anchor
    agent->update_rotation = false;
    agent->base_offset = anchor->transform().local_position().y;
    auto* arrow = a->add_component<Arrow>();
    arrow->pos = anchor;
    auto glow = [](GameObject* part) {
        auto* mesh = part->get_component<engine::MeshRenderer>();
        mesh->cast_shadow = false;
        mesh->unlit = true;
        return part;
    };
    GameObject* body = world.create("Body", a);
    body->transform().set_local_scale(glm::vec3(kArrowScale));
    // The outline is thinner than the fill, so the fill stands out of it on both faces and the
    // outline shows as a rim all round.
    glow(kit::box(world, "ShaftOutline", body, {0.0f, 0.0f, -0.33f}, {0.52f, 0.07f, 0.8f}, colour::ink));
    glow(kit::box(world, "Shaft", body, {0.0f, 0.0f, -0.32f}, {0.34f, 0.13f, 0.62f}, colour::yellow));
    // A cone laid along z and flattened to a wedge: a triangle seen from its face.
    auto head = [&](const char* name, float z, glm::vec3 size, glm::vec4 c) {
        GameObject* part = glow(kit::shape(world, name, body, MeshShape::Cone, {0.0f, 0.0f, z}, size, c));
        part->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
    };
    head("HeadOutline", 0.25f, {1.26f, 0.84f, 0.07f}, colour::ink);
    head("Head", 0.22f, {1.0f, 0.62f, 0.13f}, colour::yellow);
    body->add_component<ArrowFacing>();
    engine::Accessible* seen = ui_kit::mark(*a, engine::ScreenRole::Guide, "arrow");
    seen->points = true;
    // The box the autopilot has always seen, round the body's middle: a bigger one changes when the
    // arrow counts as on screen at the screen's edges, and with it the default walk.
    seen->local_size = {0.66f, 0.66f, 1.38f};
    return a;
}

}  // namespace game
