/*
 * Runs a round of two right answers, from drawing a question to handing back. start() calls
 * main(), which draws the operands, stores the result through answer(), labels the buttons and has
 * the question read out; the quiz then waits for buttonCOntrol(). A right tap starts the
 * celebration, which ends by calling main() again or finishing, while a wrong tap leaves the
 * question open. button_no and EZZ carry the state between taps and sequences.
 */
#include "game/minigames/arithmetic/arithmetic_quiz.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/praise.h"
#include "game/minigames/arithmetic/quiz_buttons.h"

namespace game {
namespace {

// A wrong answer's button stays red, playing its fail animation, this long; then all turn white again.
constexpr double kWrongAnswerSeconds = 1.0;
// After a right answer the sum stays shown, the buttons still, before the next question or the end.
constexpr double kRightAnswerSeconds = 2.0;

}  // namespace

// Reads the operands back from the board, so main() must have set both texts first. A first
// operand of 1 in a product takes the singular "group of".
std::string ArithmeticQuiz::question_words() const {
    auto said = [](const engine::Ref<engine::Text>& t) { return said_number(t ? t->text : std::string()); };
    const std::string first = capitalised(said(text1)), second = said(text2);
    switch (rules_.operation) {
        case Operation::Add: return first + " plus " + second + ". How many in all?";
        case Operation::Subtract: return first + " take away " + second + ". How many are left?";
        case Operation::Multiply:
            return first + (first == "One" ? " group of " : " groups of ") + second + ". How many in all?";
    }
    return {};
}

void ArithmeticQuiz::start() {
    clear_verdict();
    main();
}

void ArithmeticQuiz::main() {
    engine::Random& random = world().random();
    // Redraws everything until the result is not negative: 3 - 7 gives -4 and goes round again, 5
    // - 5 gives 0 and stands. A drew_question() override can therefore run several times for one
    // question.
    do {
        const int first = random.range(1, 10);
        const int second = random.range(1, 10);
        reset_colours();
        button_no = random.range(0, 4);
        quiz::set_text(Total.get(), "?");
        quiz::set_text(text1.get(), std::to_string(first));
        quiz::set_text(text2.get(), std::to_string(second));
        drew_question(random, first, second);
        switch (rules_.operation) {
            case Operation::Add: answer() = first + second; break;
            case Operation::Subtract: answer() = first - second; break;
            case Operation::Multiply: answer() = first * second; break;
        }
    } while (answer() < 0);
    quiz::set_label(quiz::at(buttons, button_no), std::to_string(answer()));
    showed_question();
    check();
    // The first question says how to answer too; the child's tap may come before a second sentence.
    instruct(world(), EZZ == 0 ? question_words() + " Tap the right number!" : question_words());
}

void ArithmeticQuiz::check() {
    quiz::write_wrong_options(buttons, button_no,
                              quiz::draw_wrong_options(world().random(), answer(), rules_.wrong_upper));
}

void ArithmeticQuiz::buttonCOntrol(int a) {
    const std::string picked = quiz::label(quiz::at(buttons, a));
    // Judged before ++EZZ: on the second right tap EZZ goes from 1 to 2, and the same test made
    // afterwards would report that tap as wrong.
    world().service<Coach>().answer(capitalised(said_number(picked)) + ".", a == button_no && EZZ != 2);
    if (a == button_no && EZZ != 2) {
        ++EZZ;
        quiz::play(world(), quiz::Cue::Right);
        show_verdict(true);
        start_sequence(onOffAnim());
        start_sequence(w8_fr_nxt());
        quiz::set_text(Total.get(), std::to_string(answer()));
        engine::log_info(std::string(design_name()) + ": right answer " + std::to_string(EZZ));
    } else {
        quiz::play(world(), quiz::Cue::Wrong);
        start_sequence(PlayFailAnim(a));
        show_verdict(false);
        quiz::vibrate(world());
    }
}

void ArithmeticQuiz::reset_colours() { quiz::set_all_backgrounds(buttons, white); }

engine::Sequence ArithmeticQuiz::onOffAnim() {
    // Keeps hold of the button itself, since the next main() redraws button_no and the animation
    // flag has to be cleared on the button that got it.
    engine::Ref<engine::Button> b(quiz::at(buttons, button_no));
    quiz::set_animation(b.get(), "PassAnimation", true);
    quiz::set_background(b.get(), yellowbtn);
    co_await engine::wait_seconds(rules_.pass_highlight);
    quiz::set_animation(b.get(), "PassAnimation", false);
}

engine::Sequence ArithmeticQuiz::PlayFailAnim(int index) {
    engine::Ref<engine::Button> b(quiz::at(buttons, index));
    quiz::set_animation(b.get(), "FailAnimation", true);
    quiz::set_background(b.get(), redbtn);
    co_await engine::wait_seconds(kWrongAnswerSeconds);
    reset_colours();
    quiz::set_animation(b.get(), "FailAnimation", false);
}

engine::Sequence ArithmeticQuiz::w8_fr_nxt() {
    quiz::play(world(), quiz::Cue::Won);
    quiz::set_interactable(buttons, false);
    co_await engine::wait_seconds(kRightAnswerSeconds);
    // The tap has already raised EZZ, so 1 here means another question and 2 the end of the round.
    if (EZZ == 2) {
        finish();
        EZZ = 0;
    } else {
        quiz::set_interactable(buttons, true);
        // Must come before main(), whose drew_question() may pick another fruit set; clearing
        // afterwards would hide the new pictures and leave the old ones up.
        clear_question();
        main();
    }
    clear_verdict();
}

}  // namespace game
