#pragma once
// Walks its character to a place tapped on screen, along the navigation path, by steering the
// character's ThirdPersonInput each frame as a stick would: the character's own controller, speed
// and walls do the walking.
//
// A tap is a press and a release within `tap_seconds` and `tap_pixels` of each other that nothing of
// the UI takes (no UI object under the press, no overlay holding the pointer). What it walks to, in
// order: a 3D node listed on the ScreenTree under the tap of role Marker, or a Guide that points
// (an arrow), walks to `destination` (a Marker with none set walks to itself); another Guide (a dot of
// a trail) to the ground below it; else the first solid the main camera's ray meets, when its face
// there looks up (`ground_normal_y`): the ground. Anything else is no tap to go.
//
// The walk ends on arrival (`arrive_distance` on the ground), when no path is found, when the
// character makes no headway for `stuck_seconds`, and at once when the stick is touched or a
// movement key is held: the devices steer from that frame on. Disabled, it stops.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;
class ThirdPersonInput;

class TapToGo : public Component {
public:
    Ref<ThirdPersonInput> input;    // empty: the one on this object
    Ref<GameObject> destination;    // where a tap on a marker or an arrow walks
    float tap_seconds = 0.5f;       // real seconds from press to release
    float tap_pixels = 24.0f;
    float arrive_distance = 0.35f;  // metres
    float corner_distance = 0.3f;   // a corner this close is passed and the next one aimed at
    float stuck_seconds = 2.0f;
    float ground_normal_y = 0.7f;

    Event<glm::vec3> on_walk;  // a tap (or go_to) started a walk to this point

    // Starts a walk to `point` now, as a tap there would; false when no path reaches it.
    bool go_to(glm::vec3 point);
    void stop();
    bool walking() const { return !path_.empty(); }
    const std::vector<glm::vec3>& path() const { return path_; }

    // The place a tap at `screen_point` walks to, if it walks.
    bool target_at(glm::vec2 screen_point, glm::vec3& out);

    void update() override;
    void on_disable() override;

private:
    ThirdPersonInput* steering() const;
    void steer();

    std::vector<glm::vec3> path_;  // corners still ahead, the last the end
    bool press_counts_ = false;
    glm::vec2 press_at_{0.0f};
    double press_time_ = 0.0;
    float best_left_ = 0.0f;   // the shortest distance to the end so far
    float no_headway_ = 0.0f;  // seconds without coming closer
};

}  // namespace engine
