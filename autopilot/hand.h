#pragma once
// The autopilot's one finger on the screen. Everything it does goes through engine::Input's feed
// calls, so the game sees exactly what a touch screen would give it.
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace autopilot {

class Hand {
public:
    explicit Hand(engine::World& world) : world_(world) {}

    // Press and release at one point (the release lands on the next frame).
    void tap(glm::vec2 point);
    void press(glm::vec2 point);
    // Moves the finger; ignored unless it is down.
    void move(glm::vec2 point);
    void release();

    bool held() const { return held_; }
    glm::vec2 position() const { return position_; }
    long long taps() const { return taps_; }

private:
    engine::World& world_;
    bool held_ = false;
    glm::vec2 position_{0.0f};
    long long taps_ = 0;
};

}  // namespace autopilot
