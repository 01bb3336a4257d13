#pragma once
// The one design of the three arithmetic quizzes. A question shows two operands 1 to 9, the sign and
// "?" in the result slot, and four answer buttons: the answer on button `button_no`, three different
// wrong options on the others. A correct tap celebrates for 2 s with the buttons non-interactable; a
// wrong tap flashes red for 1 s and may be retried at once. The second correct answer hands back
// (Activity::finish) at the end of its 2 s. Each question is read out in words, and a tapped answer
// says its number with a praise or "Try again!".
//
// The variants differ only in their Rules, their Ending and the hooks below: FruitCountQuiz
// (addition, subtraction) pictures the operands with a fruit set; Mutipication has a verdict label.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/sprite.h"
#include "game/activity/activity.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ArithmeticQuiz : public Activity {
public:
    engine::SpriteRef yellowbtn;
    engine::SpriteRef redbtn;
    engine::SpriteRef white;
    engine::Ref<engine::Text> text1;
    engine::Ref<engine::Text> text2;
    engine::Ref<engine::Text> Total;
    int button_no = 0;
    std::vector<engine::Ref<engine::Button>> buttons;  // 4
    int EZZ = 0;  // correct answers so far

    void start() override;

    void main();
    // The open question as it is read out, from the texts on the board ("Two plus five. How many in all?").
    std::string question_words() const;
    void check();
    void buttonCOntrol(int a);
    engine::Sequence onOffAnim();
    engine::Sequence PlayFailAnim(int index);
    engine::Sequence w8_fr_nxt();

protected:
    enum class Operation { Add, Subtract, Multiply };
    struct Rules {
        Operation operation;
        int wrong_upper;        // wrong options are drawn from 1 to wrong_upper - 1
        double pass_highlight;  // seconds "PassAnimation" stays on after a correct tap
    };
    ArithmeticQuiz(const char* design_name, Rules rules, Ending ending)
        : Activity(design_name, ending), rules_(rules) {}

    // Where the variant keeps the answer of the open question (`min`, `add`).
    virtual int& answer() = 0;
    // Called once per drawing of a question, after the operands, the answer button and the texts:
    // the variant keeps the operands and makes its own draws.
    virtual void drew_question(engine::Random&, int /*first*/, int /*second*/) {}
    // The question is on the buttons; before the next question is drawn, it is cleared away.
    virtual void showed_question() {}
    virtual void clear_question() {}
    // A tap was judged right or wrong; after each 2 s celebration the verdict is cleared.
    virtual void show_verdict(bool /*right*/) {}
    virtual void clear_verdict() {}

    // Every answer button back to `white` (the design's DefaultColor / DefaultColors).
    void reset_colours();

private:
    Rules rules_;
};

}  // namespace game
