#pragma once
// Plays the game as a child would: it reads only what is on the screen (engine::ScreenTree) and
// acts only through engine::Input, feeding pointer input down the same path real devices use. Each
// screen it knows has its own player (the school walk, the quiz, ...); the autopilot picks the one
// that applies every frame. When none applies (the meal, the opening cut-scene, camera moves) it
// waits. It knows nothing of the game's own code.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "autopilot/hand.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace engine {
class ScreenTree;
}

namespace autopilot {

// What the child means to play, as told on the command line. Empty: whatever the screens offer
// (the character shown, the highest open level).
struct Wishes {
    std::optional<int> level;      // 1..
    std::optional<int> character;  // 0..
};

// What a player acts with: the screen to read (its list is built once a frame, on first use), the
// autopilot's own random numbers, the finger, the wishes, and the unscaled seconds since the last
// step. `world` is for time and logging only: everything seen comes from `screen`.
struct Context {
    engine::World& world;
    engine::ScreenTree& screen;
    engine::Random& random;
    Hand& hand;
    const Wishes& wishes;
    float dt = 0.0f;
};

// One way of playing one screen. `applies` is asked every frame; the first player that applies acts.
// `stop` is called once when a player that acted last frame no longer does (its screen went away).
class Player {
public:
    virtual ~Player() = default;
    virtual const char* name() const = 0;
    virtual bool applies(Context& context) = 0;
    virtual void act(Context& context) = 0;
    virtual void stop(Context&) {}
};

class Autopilot : public engine::Service {
public:
    explicit Autopilot(engine::World& world);
    ~Autopilot() override;

    void set_seed(unsigned long long seed) { random_.seed(seed); }
    void set_wanted_level(std::optional<int> level) { wishes_.level = level; }
    void set_wanted_character(std::optional<int> character) { wishes_.character = character; }
    const Wishes& wishes() const { return wishes_; }
    void add(std::unique_ptr<Player> player) { players_.push_back(std::move(player)); }
    // Puts `player` in the place of the one named `name` (Player::name), asked in its turn; false,
    // and nothing changed, when there is none.
    bool replace(std::string_view name, std::unique_ptr<Player>&& player);
    // The first player of this kind, to tune it (tests, demos); null if there is none.
    template <class P>
    P* player() const {
        for (const auto& p : players_)
            if (auto* found = dynamic_cast<P*>(p.get())) return found;
        return nullptr;
    }
    // The player that acted this frame, or "" while waiting.
    const char* current() const { return current_ ? current_->name() : ""; }
    Hand& hand() { return hand_; }

private:
    void step();

    engine::World& world_;
    engine::Random random_;
    Hand hand_;
    Wishes wishes_;
    std::vector<std::unique_ptr<Player>> players_;
    Player* current_ = nullptr;
    int hook_ = 0;
};

}  // namespace autopilot
