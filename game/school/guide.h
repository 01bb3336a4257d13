#pragma once
// What helps a child find the way while it walks to an errand (MainGameMaganer::walking_arrow): a
// trail of glowing dots on the ground along the guidance arrow's navigation path, a pointer at the
// screen's edge when the destination is off screen, and help for a child who gets no closer.
//
// The trail: dots kDotSpacing apart from kFirstDot in front of the child to the destination, at most
// kMostDots, laid again every kRefreshSeconds of game time from the arrow's own path (Arrow's agent),
// gone while no errand is walking. They are plain unlit cylinders, so the renderer draws them in its
// one instanced draw of that shape with everything else round. Screen tree: each dot on screen is a
// node of role Guide, tag "trail", whose label is its place along the trail counted from the child,
// "1" the nearest (the tree itself lists 3D nodes by depth, far to near).
//
// The edge pointer: while the destination's marker is off screen (or behind the camera), a badge
// with the destination's picture and an arrow stands at the left or right edge, on the side to turn
// to, between the HUD's top buttons and the stick, sprint and jump buttons (and the banner below
// them). Screen tree: Guide "edge_pointer", labelled "left" or "right".
//
// Help: the child's distance to go, along the path, is watched; coming kProgress closer than the
// best so far is progress. After kReminderSeconds without progress the trail pulses and the errand
// is said again (transcript {"event":"help","kind":"reminder"}), again every kReminderEverySeconds
// while none comes; after kHandSeconds a hand shows the gesture, pushing the stick up and tapping the
// next dot of the trail in turn ("kind":"hand"), until the child makes progress. Progress, a new
// errand or the end of the walk starts the watch afresh. The times are game time: paused, they hold.
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {
class Image;
}

namespace game {

class Arrow;
class MainGameMaganer;

class Guide : public engine::Component {
public:
    static constexpr float kDotSpacing = 1.25f;  // a child's stride or two: reads as a line, not a scatter
    static constexpr float kFirstDot = 1.0f;     // clear of the child's feet
    static constexpr float kDotLift = 0.06f;     // over the floor and the path's own rounding
    static constexpr int kMostDots = 64;         // 80 units: longer than any walk across the school
    static constexpr double kRefreshSeconds = 0.25;
    static constexpr float kProgress = 0.5f;
    static constexpr double kReminderSeconds = 12.0;
    static constexpr double kReminderEverySeconds = 20.0;
    static constexpr double kHandSeconds = 30.0;
    static constexpr double kPulseSeconds = 3.0;

    // Scene content, set by build_guide.
    engine::Ref<MainGameMaganer> school;
    std::vector<engine::Ref<engine::GameObject>> dots;  // the pool, hidden; the first n are shown
    engine::Ref<engine::GameObject> edge_pointer;
    engine::Ref<engine::Image> edge_picture, edge_arrow_left, edge_arrow_right;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> stick;  // the HUD's joystick, where the hand pushes

    void update() override;

    // What the watch stands at, for tests.
    int shown_dots() const { return shown_; }
    double lost_seconds() const { return lost_; }
    float distance_to_go() const { return to_go_; }

private:
    void stop_walk();
    void lay_trail(Arrow& arrow);
    void pulse(float dt);
    void watch_headway(float dt);
    void place_edge_pointer(const glm::vec3& destination, int task);
    void show_hand_gesture();

    const engine::GameObject* walking_to_ = nullptr;  // compared only, never followed
    double since_laid_ = 0.0;
    int shown_ = 0;
    float to_go_ = std::numeric_limits<float>::infinity();
    float best_ = std::numeric_limits<float>::infinity();
    double lost_ = 0.0;
    double next_reminder_ = kReminderSeconds;
    bool hand_shown_ = false;
    double pulse_left_ = 0.0;
    double clock_ = 0.0;  // game seconds while walking, for the pulse and the hand's moves
};

// The guide's object (the dots, at the scene's root) and its screen canvas, drawn under the HUD's
// (so the pause and level panels cover it). `stick` is the HUD's joystick.
engine::GameObject* build_guide(engine::World& world, MainGameMaganer* school, engine::GameObject* stick);

}  // namespace game
