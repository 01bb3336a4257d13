#pragma once
// The school controller for tests of one activity: the object "MainGameMaganer" with its component,
// every scene field it relies on filled with an empty stand-in (hidden, under the controller's
// object). No level is set, so its queues are empty: the opening hands over after its waits, and
// the next advance step after an activity's hand-back completes the level, both finding what they
// touch as in a well-built scene.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/day_ids.h"
#include "game/school/main_game_maganer.h"

namespace test {

inline game::MainGameMaganer* stand_in_school(engine::World& world) {
    using engine::GameObject;
    GameObject* root = world.create("MainGameMaganer");
    root->set_active(false);
    auto* m = root->add_component<game::MainGameMaganer>();
    auto stand_in = [&](const std::string& name, int children = 0) {
        GameObject* o = world.create(name, root);
        for (int i = 0; i < children; ++i) world.create(name + " child " + std::to_string(i), o);
        o->set_active(false);
        return engine::Ref<GameObject>(o);
    };
    m->characters = {stand_in("Character", 1)};
    m->sittingCharacters = {stand_in("SeatedCharacter")};
    m->PanelPause = stand_in("PanelPause");
    m->_MainCanves = stand_in("Canvas", 3);
    m->Level_Complete = stand_in("LevelComplete");
    m->food = stand_in("Food");
    m->CUTSCENE_OBJ = stand_in("CutScene");
    m->POSPANEL = stand_in("POSPANEL");
    m->pauseBTN = stand_in("PauseButton");
    m->nextloading = stand_in("NextLoading");
    for (int t = 0; t < game::task::Count; ++t) m->POS_towdMove.push_back(stand_in("Destination " + std::to_string(t), 3));
    m->_CAMERA = {stand_in("FollowCamera"), stand_in("ClassroomCamera")};
    for (int i = 0; i < 5; ++i) m->Object_3dOFF.push_back(stand_in("Hud " + std::to_string(i)));
    m->cutSceneCamera2 = stand_in("CutSceneCamera2");
    m->tutorialButton = stand_in("TutorialButton");
    root->set_active(true);
    return m;
}

}  // namespace test
