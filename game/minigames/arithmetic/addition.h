#pragma once
// The addition quiz: answers 2 to 18, wrong options 1 to 19, the correct button highlighted 0.5 s,
// the panel destroyed 0.3 s after the hand-back.
#include "game/minigames/arithmetic/fruit_count_quiz.h"

namespace game {

class addition : public FruitCountQuiz {
public:
    addition() : FruitCountQuiz("addition", {Operation::Add, 20, 0.5}, {CleanUp::DestroyPanelAfterWait, 0.3}) {}
};

}  // namespace game
