#pragma once
// The subtraction quiz: answers 0 to 8 (a question with a negative answer is drawn again), wrong
// options 1 to 19, the correct button highlighted 0.2 s, the panel destroyed 0.2 s after the hand-back.
#include "game/minigames/arithmetic/fruit_count_quiz.h"

namespace game {

class subtraction : public FruitCountQuiz {
public:
    subtraction()
        : FruitCountQuiz("subtraction", {Operation::Subtract, 20, 0.2}, {CleanUp::DestroyPanelAfterWait, 0.2}) {}
};

}  // namespace game
