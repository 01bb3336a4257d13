#pragma once
// Plays the arithmetic quizzes: reads the two operands and the sign written on the board, works out
// the answer and taps the answer button whose label shows it. Now and then (`wrong_first_chance`)
// it taps a wrong button first, as a child would, and tries again a moment later. It waits while
// the buttons cannot be pressed (the celebration after a right answer).
//
// On the screen: Texts tagged "operand" (the first on the left), "sign" and "result" (showing "?"
// while the question is open), and Buttons tagged "answer".
#include <optional>
#include <string>

#include "autopilot/autopilot.h"

namespace engine {
class ScreenTree;
}

namespace autopilot {

// The question on the board, as read from the screen.
struct QuizQuestion {
    int first = 0;
    int second = 0;
    char sign = '+';    // '+', '-' or 'x'
    bool open = false;  // every answer button can be tapped and the result shows "?"
    int answer() const;
};

// The quiz shown now; nullopt when none is shown or its operands or sign cannot be read.
std::optional<QuizQuestion> read_quiz(engine::ScreenTree& screen);

class QuizPlayer : public Player {
public:
    float wrong_first_chance = 0.25f;

    const char* name() const override { return "quiz"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context&) override { question_.clear(); }

private:
    std::string question_;  // what the question being answered looked like
    float wait_ = 0.0f;     // seconds before the next tap
    bool wrong_first_ = false;
};

}  // namespace autopilot
