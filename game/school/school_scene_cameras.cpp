#include "game/school/school_scene_cameras.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/camera/camera.h"
#include "engine/character/follow_camera.h"
#include "engine/graphics/near_view.h"
#include "game/school/school_scene_layout.h"

namespace game::school_scene {
namespace {

using engine::AnimationClip;
using engine::GameObject;
namespace layout = school_layout;

// Below a square screen the follow camera keeps a square screen's view across.
constexpr float kFollowKeepsWidthOfAspect = 1.0f;

struct Pose {
    float time;
    glm::vec3 position;
    glm::vec3 euler;  // degrees: pitch (down is positive), yaw, roll
};

// A pose at `position` looking at `target`.
Pose looking(float time, glm::vec3 position, glm::vec3 target) {
    const glm::vec3 d = target - position;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2(d.x, d.z))));
    return {time, position, {pitch, yaw, 0.0f}};
}

AnimationClip move(std::string name, const std::vector<Pose>& poses) {
    std::vector<engine::VecKey> position, rotation;
    for (const Pose& p : poses) {
        position.push_back({p.time, p.position});
        rotation.push_back({p.time, p.euler});
    }
    AnimationClip clip(std::move(name));
    clip.position("", std::move(position));
    clip.euler_rotation("", std::move(rotation));
    return clip;
}

// Into a class from its door to behind the front desks, looking at the board; the second clip
// comes in from a corner of the room.
void class_moves(engine::Animation& a, float xc, const char* straight, const char* corner, float side) {
    const glm::vec3 end{xc, 2.3f, 26.0f};
    const glm::vec3 board{xc, 2.2f, layout::board_z()};
    a.add_clip(move(straight, {looking(0.0f, {xc, 2.8f, 17.2f}, board),
                               looking(1.6f, {xc + side * 2.0f, 2.5f, 21.5f}, board), looking(3.0f, end, board)}));
    a.add_clip(move(corner, {looking(0.0f, {xc - side * 5.0f, 3.8f, 18.0f}, {xc, 1.0f, 28.0f}),
                             looking(1.5f, {xc - side * 3.0f, 3.0f, 22.0f}, board), looking(3.0f, end, board)}));
}

}  // namespace

Cameras build_cameras(engine::World& world) {
    Cameras out;
    GameObject* follow = world.create("FollowCamera");
    follow->set_active(false);
    follow->set_tag("MainCamera");
    follow->transform().set_position(layout::spawn + glm::vec3(0.0f, 2.2f, -4.5f));
    // Held upright, a phone would show little beside the child: the view across stays a landscape one.
    follow->add_component<engine::Camera>()->keep_width_below_aspect = kFollowKeepsWidthOfAspect;
    auto* rig = follow->add_component<engine::FollowCamera>();
    rig->distance = 4.5f;
    rig->height = 2.2f;
    rig->set_yaw(layout::spawn_yaw);
    // Already looking where the rig will look: the frame on which the opening hands over is drawn
    // before the rig's first step, and a level look from here puts the welcome banner behind the
    // objective bar.
    follow->transform().look_at(layout::spawn + glm::vec3(0.0f, rig->look_height, 0.0f));
    // After the rig, so the people it passes are judged where it stands this frame.
    follow->add_component<engine::ClearNearView>();
    out.follow = follow;

    GameObject* classroom = world.create("ClassroomCamera");
    classroom->add_component<engine::Camera>()->field_of_view = 55.0f;
    auto* a = classroom->add_component<engine::Animation>();
    a->play_automatically = false;
    using layout::room_x;
    class_moves(*a, room_x[layout::ClassA], "2dCamra1Animation", "2dCamra1.2Animation", 1.0f);
    class_moves(*a, room_x[layout::ClassB], "2dCamra2Animation", "2dCamra2.2Animation", -1.0f);
    {
        const float xc = room_x[layout::Canteen];
        const glm::vec3 meal{xc, 0.8f, layout::seat_z() + 0.9f};
        a->add_clip(move("2dCamra3foodAnimation", {looking(0.0f, {xc, 3.2f, 17.2f}, meal),
                                                   looking(1.5f, {xc - 2.0f, 2.8f, 23.0f}, meal),
                                                   looking(3.0f, {xc, 2.5f, 27.4f}, meal)}));
    }
    {
        const float xc = room_x[layout::Library];
        const glm::vec3 tv{xc, 2.5f, layout::board_z()};
        a->add_clip(move("2dCameraLibraryTV", {looking(0.0f, {xc, 3.0f, 17.2f}, tv),
                                               looking(1.5f, {xc + 1.5f, 2.6f, 22.0f}, tv),
                                               looking(3.0f, {xc, 2.3f, 26.2f}, tv)}));
    }
    {
        const float xc = room_x[layout::Auditorium];
        const glm::vec3 stage{xc, 2.0f, 33.5f};
        a->add_clip(move("2dCamraADITORIUMAnimation", {looking(0.0f, {xc - 4.5f, 3.8f, 18.0f}, stage),
                                                       looking(1.8f, {xc - 1.5f, 3.4f, 20.0f}, stage),
                                                       looking(3.5f, {xc, 3.2f, 22.0f}, stage)}));
    }
    // The opening: a sweep over the grounds from the stadium side round to the view it holds, from
    // behind the bus stop: the bus, the welcome gate whole above it and the school beyond.
    a->add_clip(move("2dCamraCutSceneAnimation", {looking(0.0f, {40.0f, 30.0f, -70.0f}, {0.0f, 0.0f, 0.0f}),
                                                  looking(2.5f, {-35.0f, 26.0f, -45.0f}, {0.0f, 0.0f, 5.0f}),
                                                  looking(5.5f, {0.0f, 13.5f, -66.0f}, {0.0f, 0.5f, -37.0f})}));
    const Pose first = looking(0.0f, {40.0f, 30.0f, -70.0f}, {0.0f, 0.0f, 0.0f});
    classroom->transform().set_position(first.position);
    classroom->transform().set_euler_angles(first.euler);
    out.classroom = classroom;

    // A second view of the bus stop for the opening, without a camera of its own switched on.
    GameObject* second = world.create("CutSceneCamera2");
    second->transform().set_position(layout::bus + glm::vec3(8.0f, 4.0f, 10.0f));
    second->add_component<engine::Camera>()->set_enabled(false);
    out.cut_scene_2 = second;
    return out;
}

}  // namespace game::school_scene
