#pragma once
// The multiplication quiz: products 1 to 81, wrong options 1 to 39 (a product above 39 is the largest
// number on the buttons), no fruit pictures, and a verdict label TorF: "TRUE" green or "FALSE" red,
// cleared at the start and after each 2 s celebration. The panel is destroyed with a 0.2 s delay
// at the hand-back.
#include "game/minigames/arithmetic/arithmetic_quiz.h"

namespace game {

class Mutipication : public ArithmeticQuiz {
public:
    Mutipication()
        : ArithmeticQuiz("Mutipication", {Operation::Multiply, 40, 0.2}, {CleanUp::DestroyPanelWithDelay, 0.2}) {}

    engine::Ref<engine::Text> TorF;
    int add = 0;  // the answer

    void DefaultColors() { reset_colours(); }

protected:
    int& answer() override { return add; }
    void show_verdict(bool right) override;
    void clear_verdict() override;
};

}  // namespace game
