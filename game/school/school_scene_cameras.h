#pragma once
// The school's cameras. The follow camera (tagged "MainCamera") rides behind the character and is
// hidden until the opening hands over. The classroom camera is shown at start: it flies over the
// school in the opening clip and carries the classroom clips, each a real move of 3 s from a room's
// door to its board (class A and B have two each), plus the auditorium's and the canteen's.
#include <array>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game::school_scene {

inline constexpr std::array<const char*, 8> kClassroomClips{
    "2dCamra1Animation",  "2dCamra1.2Animation", "2dCamra2Animation",          "2dCamra2.2Animation",
    "2dCamra3foodAnimation", "2dCameraLibraryTV", "2dCamraADITORIUMAnimation", "2dCamraCutSceneAnimation"};

struct Cameras {
    engine::GameObject* follow = nullptr;      // _CAMERA[0]
    engine::GameObject* classroom = nullptr;   // _CAMERA[1]
    engine::GameObject* cut_scene_2 = nullptr; // cutSceneCamera2
};

Cameras build_cameras(engine::World& world);

}  // namespace game::school_scene
