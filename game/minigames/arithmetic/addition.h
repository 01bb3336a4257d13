#pragma once
// The addition quiz: answers 2 to 18, the correct button highlighted 0.5 s, the panel destroyed
// 0.3 s after the flag is raised.
#include "game/minigames/arithmetic/fruit_count_quiz.h"

namespace game {

class addition : public FruitCountQuiz {
public:
    addition() : FruitCountQuiz({"addition", +1, 0.5, 0.3}) {}
};

}  // namespace game
