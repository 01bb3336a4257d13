#pragma once
// Plays the game as a child would, through input only: it looks at what is on the screen and feeds
// pointer, key and joystick input down the same path real devices use. Each screen it knows has its
// own player (the school walk, the quiz, ...); the autopilot picks the one that applies every frame.
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace autopilot {

// One way of playing one screen. `applies` is asked every frame; the first player that applies acts.
class Player {
public:
    virtual ~Player() = default;
    virtual const char* name() const = 0;
    virtual bool applies(engine::World& world) = 0;
    virtual void act(engine::World& world, engine::Random& random) = 0;
};

class Autopilot : public engine::Service {
public:
    explicit Autopilot(engine::World& world);
    ~Autopilot() override;

    void set_seed(unsigned long long seed) { random_.seed(seed); }
    void add(std::unique_ptr<Player> player) { players_.push_back(std::move(player)); }
    const char* current() const { return current_; }

private:
    void step();

    engine::World& world_;
    engine::Random random_;
    std::vector<std::unique_ptr<Player>> players_;
    const char* current_ = "";
    int hook_ = 0;
};

}  // namespace autopilot
