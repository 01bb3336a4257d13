// The controller's creation reads its fields (the chosen character, the cameras) and may hand over
// at once ("FromNext" 1), so it is filled while inactive and woken last.
#include "game/school/school_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/character/follow_camera.h"
#include "engine/character/joystick.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/core/day_ids.h"
#include "game/core/scene_kit.h"
#include "game/school/guide.h"
#include "game/school/main_game_maganer.h"
#include "game/school/school_scene_cameras.h"
#include "game/school/school_scene_characters.h"
#include "game/school/school_scene_classroom.h"
#include "game/school/school_scene_destinations.h"
#include "game/school/school_scene_hud.h"
#include "game/school/school_scene_layout.h"
#include "game/school/school_scene_opening.h"
#include "game/school/school_scene_props.h"

namespace game::school_scene {
namespace {

const glm::vec3 kWelcomeSign{0.0f, 5.8f, -42.0f};
constexpr float kWelcomeLetters = 1.4f;
constexpr float kWelcomePosts = 8.4f;  // either side of the path, inside the board's ends

}  // namespace

void build_school_scene(engine::World& world, const Catalogue& catalogue) {
    engine::GameObject* controller_object = world.create("MainGameMaganer");
    controller_object->set_active(false);
    auto* m = controller_object->add_component<MainGameMaganer>();

    school_layout::build_school_grounds(world);
    build_props(world);
    const Hud hud = build_hud(world, m);
    const Cameras cameras = build_cameras(world);
    const Characters children =
        build_characters(world, school_layout::spawn, school_layout::spawn_yaw, hud.joystick, cameras.follow);
    const std::vector<engine::Ref<engine::GameObject>> destinations = build_destinations(world, catalogue);
    const Classroom classroom = build_classroom(world, catalogue, destinations[task::Canteen].get());

    // The opening's object: a welcome banner on a tall gate where the path leaves the bus stop,
    // carrying the opening song. It stands just in front of the first trees (their crowns never
    // cover it from the road) and high: the child starts right behind it, so the follow camera's
    // first view passes under it rather than showing it cut by the objective bar.
    engine::GameObject* cut_scene = scene_kit::sign(world, "Welcome to School!", nullptr, kWelcomeSign, 0.0f,
                                                    kWelcomeLetters, colour::school_orange);
    cut_scene->set_name("CUTSCENE_OBJ");
    auto* song = cut_scene->add_component<engine::AudioSource>();
    song->set_clip("song1");
    song->set_enabled(false);
    for (float x : {-kWelcomePosts, kWelcomePosts})
        scene_kit::box(world, "GatePost", cut_scene, {x, -kWelcomeSign.y * 0.5f, 0.0f}, {0.35f, kWelcomeSign.y, 0.35f},
                       colour::red);
    build_arrivals(world);
    build_guide(world, m, &hud.joystick->game_object());

    m->Player = nullptr;  // chosen at creation from "SelectedPlayer"
    m->PanelPause = hud.pause_panel;
    m->_MainCanves = hud.canvas;
    m->Level_Complete = hud.level_complete;
    m->food = classroom.food;
    m->CUTSCENE_OBJ = cut_scene;
    m->POSPANEL = classroom.panel;
    m->pauseBTN = hud.pause_button;
    m->nextloading = hud.next_loading;
    m->POS_towdMove = destinations;
    m->_CAMERA = {cameras.follow, cameras.classroom};
    m->Object_3dOFF = hud.hud_objects;
    m->class_lesson_MINIgames = catalogue;
    m->cross = classroom.cross;
    m->characters = children.walking;
    m->sittingCharacters = children.sitting;
    m->cutSceneCamera2 = cameras.cut_scene_2;
    m->tutorialButton = hud.objective_button;

    controller_object->set_active(true);
    if (auto* follow = cameras.follow->get_component<engine::FollowCamera>()) follow->target = m->Player;
}

}  // namespace game::school_scene
