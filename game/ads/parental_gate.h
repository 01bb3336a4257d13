#pragma once
// The grown-up's check before anything leaves the game (a store page, the publisher's pages, a
// privacy document): a large panel over every screen asks "Ask a grown-up" and names three digits
// in words ("tap four, nine, two"), drawn each time it opens from a generator of its own, over a
// keypad of the ten digits. The generator starts from the clock, so the digits differ from run to
// run, unless the run was given a seed (seed_digits). Tapping the three in order passes it; any other key fails it, a child
// tapping at random passes one time in a thousand. A failure shakes the card with "Ask a grown-up!"
// for a moment (real time, so a paused game does not hold it) and closes; Cancel and the back key
// close it at once. Each close is one transcript event, {"event":"gate","passed":true|false}, and
// only a pass runs what was asked, so an address is opened right after a passed gate and never
// otherwise.
//
// The panel hangs on its own long-lived canvas "ParentalGate", made on the first ask; the screen tree
// lists it as a panel tagged "parental gate", the challenge as a text tagged "gate challenge", the
// keys as buttons tagged "gate key" labelled with their digit, and "Cancel".
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

inline constexpr int parental_gate_sort_order = 1500;  // above the popup and the ad panels, below the save notice

// "zero" .. "nine".
const char* digit_word(int digit);

// Three different digits to tap in order; the first wrong tap fails it for good.
class GateChallenge {
public:
    enum class Outcome { Pending, Passed, Failed };

    GateChallenge() = default;
    explicit GateChallenge(std::array<int, 3> digits) : digits_(digits) {}
    static GateChallenge draw(engine::Random& random);

    const std::array<int, 3>& digits() const { return digits_; }
    std::string words() const;  // "four, nine, two"
    Outcome tap(int digit);     // a tap after the outcome is known changes nothing
    Outcome outcome() const { return outcome_; }

private:
    std::array<int, 3> digits_{0, 1, 2};
    int tapped_ = 0;
    Outcome outcome_ = Outcome::Pending;
};

class ParentalGate : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // the dimmed screen and its card, shown while asking
    engine::Ref<engine::RectTransform> card;
    engine::Ref<engine::Text> challengeText;
    engine::Ref<engine::Text> message;
    double refuse_seconds = 1.2;  // real seconds the "Ask a grown-up!" shake lasts

    // The world's gate, made (hidden) on first use; it survives scene changes.
    static ParentalGate& of(engine::World& world);
    // The world's gate if one was made.
    static ParentalGate* find(engine::World& world);

    // The digits follow `seed` from now on, as everything else of a seeded run does.
    static void seed_digits(engine::World& world, std::uint64_t seed);

    // Opens the gate with a new challenge; `on_pass` runs once if it is passed, `on_refused` once if
    // it is not (a wrong key, Cancel). An ask while the gate is already open is refused at once (the
    // child tapped twice), so only the first is ever passed.
    void ask(std::function<void()> on_pass, std::function<void()> on_refused = {});
    bool is_open() const;
    const GateChallenge& challenge() const { return challenge_; }

    void press(int digit);  // a keypad key
    void Cancel();          // the Cancel button; the back key too, which the gate then keeps from
                            // the screens below for that frame

    void update() override;  // the shake

private:
    void close(bool passed, const char* why);
    engine::Sequence Refuse();

    std::function<void()> on_pass_;
    std::function<void()> on_refused_;
    GateChallenge challenge_;
    bool refusing_ = false;
    double refused_at_ = 0.0;
};

// Asks the grown-up, then opens `address` through the platform once the gate is passed. An empty
// address has nothing to guard: it goes straight to the platform, which refuses it.
void open_behind_gate(engine::World& world, std::string address);

}  // namespace game
