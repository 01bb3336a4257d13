/*
 * Gives a cut-scene two calls: one plays the linked timeline if set, the other deactivates this
 * object.
 */
#include "game/props/new_camera_script.h"

#include "engine/anim/timeline.h"
#include "engine/core/game_object.h"

namespace game {

void NewCameraScript::ActivateBus() {
    if (engine::Timeline* director = playableDirector.get()) director->play();
}

void NewCameraScript::DeactivateCutsceneCamera() { game_object().set_active(false); }

}  // namespace game
