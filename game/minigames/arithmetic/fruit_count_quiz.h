#pragma once
// The arithmetic quiz that pictures its operands (addition, subtraction): each question shows one of
// ten fruit sets, and the set goes away completely before the next question shows its own.
//
// Adding, items 0 to int_text1 - 1 of the set's child 0 and 0 to int_text2 - 1 of its child 1: a
// group's shown pictures stand in the middle of the group's block, in one row of up to five or in
// two rows that differ by at most one, so each group reads as one.
// Taking away (`take_away`), child 0 alone: int_text1 pictures in one row, the last int_text2 of
// them faded and crossed out (each item's child 0), so the pictures a child counts are the answer.
#include <vector>

#include "engine/core/game_object.h"
#include "game/minigames/arithmetic/arithmetic_quiz.h"

namespace game {

class FruitCountQuiz : public ArithmeticQuiz {
public:
    int min = 0;        // the answer
    int container = 0;  // the fruit set of the open question
    int int_text1 = 0;
    int int_text2 = 0;
    std::vector<engine::Ref<engine::GameObject>> fruit;  // at least 10 sets: child 0 and 1, 9 items each
    bool take_away = false;  // the second number crosses out pictures of the first

    void DefaultColor() { reset_colours(); }
    // Items 0 to first - 1 and 0 to second - 1 of the groups of set `container`, laid out.
    void show_fruit_set(int first, int second, bool show);

protected:
    FruitCountQuiz(const char* design_name, Rules rules, Ending ending)
        : ArithmeticQuiz(design_name, rules, ending) {}

    int& answer() override { return min; }
    void drew_question(engine::Random& random, int first, int second) override;
    void showed_question() override { show_fruit_set(int_text1, int_text2, true); }
    void clear_question() override { show_fruit_set(9, 9, false); }
};

}  // namespace game
