#pragma once
// The subtraction quiz: answers 0 to 8 (a question with a negative answer is drawn again), the
// correct button highlighted 0.2 s, the panel destroyed 0.2 s after the flag is raised.
#include "game/minigames/arithmetic/fruit_count_quiz.h"

namespace game {

class subtraction : public FruitCountQuiz {
public:
    subtraction() : FruitCountQuiz({"subtraction", -1, 0.2, 0.2}) {}
};

}  // namespace game
