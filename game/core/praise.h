#pragma once
// What the voice says to the child about its play, on top of the games' own sound cues: a short
// praise on a right move and at the end of an activity, a gentle "Try again!" on a wrong one, and
// each activity's own instruction when it starts.
//
// Praise comes from a set of phrases, never the same one twice in a row, drawn from a generator of
// its own (seeded from the game's seed by the session): drawing it from the world's would move
// every later draw of the day. On fast moves (balloon pops) the voice is not flooded: a move is
// praised only when nothing is being said and the last praise or comfort is kFeedbackGapSeconds
// old, so an instruction is never cut off by it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"

namespace game {

// Each is under a second said, so the sentence after it is not kept waiting.
inline constexpr std::array<std::string_view, 10> kPraise{
    "Well done!", "Great job!", "You got it!", "Super!",     "Brilliant!",
    "Fantastic!", "Way to go!", "Hooray!",     "Nice work!", "You did it!",
};
inline constexpr std::string_view kTryAgain = "Try again!";

class PraisePicker {
public:
    explicit PraisePicker(std::uint64_t seed = 1) : random_(seed) {}
    void seed(std::uint64_t seed) { random_.seed(seed); }
    // A phrase of kPraise other than the one picked last.
    std::string_view next();

private:
    engine::Random random_;
    int last_ = -1;
};

// A whole number in words, as a child hears it ("seven", "twenty-one"); 0 to 99, else its digits.
std::string number_words(int n);
// A number as shown ("7") in words ("seven"); any other text as it is.
std::string said_number(std::string_view shown);
// "Two", with its first letter in capitals.
std::string capitalised(std::string s);

class Coach : public engine::Service {
public:
    // Between two praises or comforts for moves; the end of an activity is praised whatever the gap.
    static constexpr double kFeedbackGapSeconds = 2.0;
    // A move's praise this recent is the activity's end praise too.
    static constexpr double kSameMomentSeconds = 0.1;

    explicit Coach(engine::World& world);
    ~Coach() override;
    Coach(const Coach&) = delete;
    Coach& operator=(const Coach&) = delete;

    void seed(std::uint64_t seed) { picker_.seed(seed); }

    // The activity's instruction, after the sentence being said (the school's, as the lesson opens).
    // Handed to the voice in this frame's Animation phase, so that a sentence the school says later
    // in the same frame (its panel built first) still comes first rather than dropping it.
    void instruct(std::string_view shown);
    // A judged move: praise when right, "Try again!" when wrong, unless the voice is busy or the last
    // feedback is too recent.
    void move(bool right);
    // What the child picked, said at once ("Seven."), then the praise or comfort for it.
    void answer(std::string_view picked, bool right);
    // The activity is done: a praise that the next sentence waits for.
    void done();

private:
    double now() const { return world_.time().real_time; }

    void hand_over();

    engine::World& world_;
    int hook_ = 0;
    std::vector<std::string> instructions_;
    PraisePicker picker_;
    double last_feedback_ = -1e9;
};

// The world's coach.
void instruct(engine::World& world, std::string_view shown);

}  // namespace game
