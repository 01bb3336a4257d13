#pragma once
// Whether the child gets anywhere while the autopilot pushes the stick, judged as a child would: by
// what it sees in the world. When the things seen (signs and markers, and whatever else a player
// adds) stay the same and none moves more than `stuck_pixels` on screen for `stuck_seconds` of game
// time (a paused game is not a stuck child), the push turns aside, to a side drawn at random, for
// `wiggle_seconds`.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Random;
class ScreenTree;
}  // namespace engine

namespace autopilot {

class Headway {
public:
    using Landmarks = std::vector<std::pair<const engine::GameObject*, glm::vec2>>;

    float stuck_seconds;
    float stuck_pixels;
    float wiggle_seconds;

    Headway(float stuck, float pixels, float wiggle) : stuck_seconds(stuck), stuck_pixels(pixels), wiggle_seconds(wiggle) {}

    // This frame's landmarks, emptied, for the player to fill before `watch`.
    Landmarks& seen() {
        now_.clear();
        return now_;
    }
    // Adds the signs and markers placed in the world that are on screen.
    static void add_signs_and_markers(engine::ScreenTree& screen, Landmarks& out);

    // Compares what was seen this frame with the last headway, `dt` game seconds on.
    void watch(float dt, engine::Random& random);
    // The push `axes`, turned aside while a sidestep lasts; counts the sidestep down by `dt`.
    glm::vec2 steer(glm::vec2 axes, float dt);
    // Game seconds since the last headway (it starts again at each sidestep).
    float still() const { return still_; }
    // The side of the last sidestep: -1 left, 1 right.
    float side() const { return side_; }
    // Forgets what was seen: the next frame starts a fresh watch.
    void reset();

private:
    bool made_headway() const;

    Landmarks landmarks_;  // seen at the last headway, by object, with their centres
    Landmarks now_;        // this frame's, kept to reuse its storage
    float still_ = 0.0f;   // game seconds since the last headway
    float wiggle_ = 0.0f;  // game seconds of sidestep left
    float side_ = 1.0f;
};

}  // namespace autopilot
