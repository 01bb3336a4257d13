// The exit scene, loaded by name when the child quits: a sky-and-garden picture with "Goodbye!" and
// the chosen child waving (clip "Wave"), while ExitScript closes the game.
#include "game/start/scene_list.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/exit_script.h"
#include "game/core/child_model.h"
#include "game/core/saved_state.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"
#include "game/core/voice.h"

namespace game {
namespace {

using engine::GameObject;
using engine::MeshShape;
namespace kit = ui_kit;
namespace shapes = scene_kit;

// The child the player last chose ("SelectedPlayer"), or the first when none was chosen yet.
const CharacterLook& waving_look(engine::World& world) {
    const auto looks = character_looks();
    auto& prefs = world.service<engine::PreferencesStore>();
    const int chosen = prefs.has_key(keys::SelectedPlayer) ? prefs.get_int(keys::SelectedPlayer) : 0;
    return looks[chosen >= 0 && chosen < static_cast<int>(looks.size()) ? static_cast<std::size_t>(chosen) : 0];
}

void tree(engine::World& world, GameObject* parent, glm::vec3 at, float size) {
    shapes::shape(world, "Trunk", parent, MeshShape::Cylinder, at + glm::vec3(0.0f, 0.6f * size, 0.0f),
                  {0.3f * size, 1.2f * size, 0.3f * size}, colour::brown);
    shapes::shape(world, "Leaves", parent, MeshShape::Sphere, at + glm::vec3(0.0f, 1.6f * size, 0.0f),
                  glm::vec3(1.4f * size), colour::green);
}

// Sky, lawn, the school behind and two trees: the last picture of the day.
void build_backdrop(engine::World& world) {
    GameObject* cam = world.create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0.0f, 1.5f, -3.6f});
    cam->transform().look_at({0.0f, 1.75f, 0.0f});
    cam->add_component<engine::Camera>()->background = colour::sky;
    GameObject* sun = world.create("Sun");
    sun->transform().set_local_euler_angles({50.0f, 30.0f, 0.0f});
    sun->add_component<engine::DirectionalLight>();

    GameObject* garden = world.create("Garden");
    shapes::shape(world, "Lawn", garden, MeshShape::Cylinder, {0.0f, -0.05f, 2.0f}, {16.0f, 0.1f, 12.0f}, colour::lawn);
    shapes::shape(world, "Path", garden, MeshShape::Box, {0.0f, 0.0f, 2.5f}, {1.4f, 0.02f, 5.0f}, colour::path);
    GameObject* school = world.create("School", garden);
    shapes::box(world, "Walls", school, {0.0f, 1.3f, 6.0f}, {5.0f, 2.6f, 1.6f}, colour::wall);
    GameObject* roof =
        shapes::shape(world, "Roof", school, MeshShape::Cone, {0.0f, 3.3f, 6.0f}, {5.8f, 1.4f, 2.0f}, colour::red);
    roof->transform().set_local_euler_angles({0.0f, 45.0f, 0.0f});
    shapes::box(world, "Door", school, {0.0f, 0.7f, 5.18f}, {0.9f, 1.4f, 0.05f}, colour::blue);
    for (float x : {-1.6f, 1.6f})
        shapes::box(world, "Window", school, {x, 1.6f, 5.18f}, {0.8f, 0.7f, 0.05f}, colour::yellow);
    tree(world, garden, {-3.4f, 0.0f, 3.5f}, 1.0f);
    tree(world, garden, {3.6f, 0.0f, 4.0f}, 1.2f);
}

// The child facing the camera with one arm up, waving: a looping clip swings the arm from the
// shoulder and tilts the head a little.
GameObject* build_waver(engine::World& world) {
    const CharacterLook& look = waving_look(world);
    GameObject* waver = world.create("Waver");
    waver->transform().set_local_euler_angles({0.0f, 180.0f, 0.0f});  // faces the camera
    GameObject* model = build_character_model(world, waver, look, false);

    // The arm on the model's +x side, turned up from its shoulder pivot (150 degrees or so round z
    // raises the hanging arm up and a little out).
    if (GameObject* arm = model->find_child("ArmRight")) arm->set_name("WavingArm");

    engine::AnimationClip wave("Wave", 0.9f, engine::WrapMode::Loop);
    wave.euler_rotation("Model/WavingArm", {{0.0f, {0.0f, 0.0f, 160.0f}},
                                            {0.45f, {0.0f, 0.0f, 125.0f}},
                                            {0.9f, {0.0f, 0.0f, 160.0f}}});
    wave.euler_rotation("Model/Head", {{0.0f, {0.0f, 0.0f, 5.0f}}, {0.45f, {0.0f, 0.0f, -5.0f}}, {0.9f, {0.0f, 0.0f, 5.0f}}});
    auto* animation = waver->add_component<engine::Animation>();
    animation->add_clip(std::move(wave));
    animation->set_default_clip("Wave");
    return waver;
}

// "Goodbye!" in big letters across the sky, a waving hand beside it, the sun and a cloud.
void build_farewell_words(engine::World& world) {
    GameObject* canvas = kit::create_screen_canvas(world, "Canvas", 0);
    engine::Image* sun = kit::add_image(world, "SunDisc", canvas, {150.0f, 150.0f}, {-540.0f, 260.0f}, colour::white);
    sun->sprite = kit::rounded_sprite(64, 64, 32.0f, colour::sun);
    sun->raycast_target = false;
    for (const glm::vec2 at : {glm::vec2(470.0f, 150.0f), glm::vec2(520.0f, 115.0f)}) {
        engine::Image* cloud = kit::add_image(world, "Cloud", canvas, {190.0f, 70.0f}, at, colour::white);
        cloud->sprite = kit::rounded_sprite(76, 28, 14.0f);
        cloud->raycast_target = false;
    }
    kit::add_text(world, "Goodbye", canvas, "Goodbye!", {820.0f, 160.0f}, {-60.0f, 250.0f}, 130.0f, colour::berry);
    kit::add_text(world, "Picture", canvas, "\xF0\x9F\x91\x8B", {140.0f, 140.0f}, {390.0f, 250.0f}, 110.0f);
    kit::add_text(world, "SeeYou", canvas, "See you soon!", {700.0f, 70.0f}, {0.0f, 150.0f}, 56.0f, colour::ink);
    canvas->add_component<SpeakOnShow>();
}

}  // namespace

void build_exit_scene(engine::World& world) {
    build_backdrop(world);
    build_waver(world);
    build_farewell_words(world);
    world.create("ExitScene")->add_component<ExitScript>();
}

}  // namespace game
