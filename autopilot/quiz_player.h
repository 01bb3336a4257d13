#pragma once
// Plays the arithmetic quizzes: reads the two operands and the sign shown on the panel, works out
// the answer and taps the answer button whose label shows it. Now and then (`wrong_first_chance`)
// it taps a wrong button first, as a child would, and tries again a moment later. It waits while
// the buttons are non-interactable (the celebration after a right answer).
#include <optional>
#include <string>

#include "autopilot/autopilot.h"

namespace autopilot {

// The open question of a shown quiz, as read from the screen.
struct QuizQuestion {
    int first = 0;
    int second = 0;
    char sign = '+';  // '+', '-' or 'x'
    bool open = false;  // every answer button can be tapped and the result slot shows "?"
    int answer() const;
};
// The quiz shown now, if any (an active addition, subtraction or multiplication panel); nullopt
// when none is shown or its operands cannot be read.
std::optional<QuizQuestion> read_quiz(engine::World& world);

class QuizPlayer : public Player {
public:
    float wrong_first_chance = 0.25f;

    const char* name() const override { return "quiz"; }
    bool applies(engine::World& world) override;
    void act(Context& context) override;
    void stop(Context&) override { question_.clear(); }

private:
    std::string question_;  // what the question being answered looked like
    float wait_ = 0.0f;     // seconds before the next tap
    bool wrong_first_ = false;
};

}  // namespace autopilot
