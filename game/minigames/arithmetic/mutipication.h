#pragma once
// The multiplication quiz: products 1 to 81, wrong options 1 to 39 (a product above 39 is the largest
// number on the buttons), and a verdict label TorF: "TRUE" green or "FALSE" red, cleared at the
// start and after each 2 s celebration. The panel is destroyed with a 0.2 s delay at the hand-back.
// Each question pictures its product as groups: first rows of second pictures (2 x 5 is two rows
// of five), the rows of `groups`, one kind of fruit a question, chosen by the numbers.
#include <vector>

#include "engine/core/game_object.h"
#include "game/minigames/arithmetic/arithmetic_quiz.h"

namespace game {

class Mutipication : public ArithmeticQuiz {
public:
    Mutipication()
        : ArithmeticQuiz("Mutipication", {Operation::Multiply, 40, 0.2}, {CleanUp::DestroyPanelWithDelay, 0.2}) {}

    static constexpr int kMost = 9;  // the largest number a question asks

    engine::Ref<engine::Text> TorF;
    int add = 0;  // the answer
    int first = 0, second = 0;  // the numbers of the open question
    // kMost rows (its children), each of kMost pictures (the row's children), all hidden at first.
    engine::Ref<engine::GameObject> groups;
    std::vector<engine::SpriteRef> pictures;  // the fruit a question may show

    void DefaultColors() { reset_colours(); }

protected:
    int& answer() override { return add; }
    void drew_question(engine::Random&, int a, int b) override {
        first = a;
        second = b;
    }
    void showed_question() override { show_groups(true); }
    void clear_question() override { show_groups(false); }
    void show_verdict(bool right) override;
    void clear_verdict() override;

private:
    void show_groups(bool show);
};

}  // namespace game
