#pragma once
// Plays the memory cards as a child does: turns a card, looks at what it shows, and remembers
// where each picture lay. With a card open it turns the one it remembers showing the same thing;
// knowing none, it tries a card it has not seen yet. Now and then (`miss_chance`) it forgets and
// turns another card although it had seen the partner, but never twice running, so a game always
// ends. It waits for every card to finish turning before the next tap, and thinks a moment.
//
// On the screen: Cards (tag "card") labelled with what their face shows while face up ("" while
// face down), `selected` while face up, and `enabled` only while a tap would turn them. Found pairs
// stay face up; the face-up card whose picture shows nowhere else is the open first card.
#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace autopilot {

class MemoryPlayer : public Player {
public:
    float miss_chance = 0.2f;
    float min_think_seconds = 0.4f, max_think_seconds = 0.9f;
    // A tap after which the card does not turn up is given up on and the choice made again.
    float give_up_seconds = 2.0f;

    const char* name() const override { return "memory"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

    long long taps() const { return taps_; }
    long long misses() const { return misses_; }

private:
    struct Seen {
        engine::Ref<engine::GameObject> card;
        std::string label;  // what it showed when last seen face up; "" never seen
        float shape = 0.0f;  // its widest width over height seen: narrower means it is turning
    };

    Seen& seen(const engine::Ref<engine::GameObject>& card);
    void tap_next(Context& c);

    std::vector<Seen> seen_;
    engine::Ref<engine::GameObject> tapped_;
    bool watching_ = false;  // a tap was made and the cards have not settled since
    float wait_ = 0.0f;      // seconds before the next choice; while watching, seconds watched
    bool missed_last_ = false;
    long long taps_ = 0;
    long long misses_ = 0;
};

}  // namespace autopilot
