#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/text.h"
#include "game/minigames/arithmetic/addition.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"
#include "game/minigames/arithmetic/mutipication.h"
#include "game/minigames/arithmetic/quiz_buttons.h"
#include "game/minigames/arithmetic/subtraction.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

using engine::Button;
using engine::GameObject;

// The expectations that differ from one quiz to another; the tests take them as their parameter
// instead of branching on the class.
struct QuizCase {
    const char* name;  // the component class
    engine::Prefab (*make)();
    char op;
    int wrong_upper;        // wrong options are 1 to wrong_upper - 1
    double pass_highlight;  // seconds "PassAnimation" stays up
    double finish_wait;     // seconds from the flag to the panel's removal
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages, instead
// of the struct's raw bytes.
void PrintTo(const QuizCase& c, std::ostream* os) { *os << c.name; }

// A bound of 20 means wrong options from 1 to 19. The finishing wait comes on top of the 2 s
// celebration, so this panel goes about 2.3 s after the second right answer and the other two
// after about 2.2 s.
const QuizCase kAddition{"addition", game::make_addition_panel, '+', 20, 0.5, 0.3};
const QuizCase kSubtraction{"subtraction", game::make_subtraction_panel, '-', 20, 0.2, 0.2};
// The name is compared with the "by" field of the completion event, so its spelling has to match
// what the quiz records.
const QuizCase kMultiplication{"Mutipication", game::make_multiplication_panel, '*', 40, 0.2, 0.2};

// One view over the three quiz classes.
struct Quiz {
    // These functions hold a plain pointer to the quiz component, and buttons points into it. The
    // view must not be used once the panel has been destroyed.
    std::function<int()> answer, button_no, ezz;
    std::function<void()> main, set_ezz_zero;
    std::function<void(int)> tap_index;
    const std::vector<engine::Ref<Button>>* buttons = nullptr;
    engine::Ref<engine::Text> text1, text2, total, verdict;
    engine::SpriteRef white, yellow, red;
    // Set for the quizzes that count pictures, null for multiplication. The verdict text is the
    // other way round: multiplication has one, and the counting quizzes leave it null.
    game::FruitCountQuiz* counting = nullptr;

    Button* button(int i) const { return (*buttons)[static_cast<std::size_t>(i)].get(); }
    std::string label(int i) const { return game::quiz::label(button(i)); }
    const engine::SpriteRef& background(int i) const {
        return button(i)->game_object().get_component<engine::Image>()->sprite;
    }
    bool anim(int i, const char* p) const {
        return button(i)->game_object().get_component<engine::Animator>()->get_bool(p);
    }
    // std::stoi throws on text that does not begin with a number, so an operand left blank fails
    // the test.
    int operand(const engine::Ref<engine::Text>& t) const { return std::stoi(t->text); }
};

// The quiz component sits on the panel's first child. Its type decides how the view is filled: a
// FruitCountQuiz if there is one, otherwise a Mutipication.
Quiz quiz_in(GameObject* panel) {
    GameObject* board = panel->child(0);
    Quiz q;
    if (auto* c = board->get_component<game::FruitCountQuiz>()) {
        // The values are matched to Quiz's fields by position, so a field added or moved there
        // must be followed in both lists. The right answer is called min in this class and add in
        // the other.
        q = {[c] { return c->min; }, [c] { return c->button_no; }, [c] { return c->EZZ; }, [c] { c->main(); },
             [c] { c->EZZ = 0; }, [c](int a) { c->buttonCOntrol(a); }, &c->buttons, c->text1, c->text2, c->Total,
             nullptr, c->white, c->yellowbtn, c->redbtn, c};
    } else {
        auto* m = board->get_component<game::Mutipication>();
        q = {[m] { return m->add; }, [m] { return m->button_no; }, [m] { return m->EZZ; }, [m] { m->main(); },
             [m] { m->EZZ = 0; }, [m](int a) { m->buttonCOntrol(a); }, &m->buttons, m->text1, m->text2, m->Total,
             m->TorF, m->white, m->yellowbtn, m->redbtn, nullptr};
    }
    return q;
}

// Runs each test body once per quiz; the QuizCase comes from GetParam().
class ArithmeticQuiz : public ::testing::TestWithParam<QuizCase> {};

TEST_P(ArithmeticQuiz, EveryQuestionShowsFourDifferentNumbersWithTheAnswerOnItsButton) {
    const QuizCase& k = GetParam();
    test::Classroom c;
    Quiz q = quiz_in(c.open(k.make()));
    c.w.frame();
    int zero_answers = 0;
    // 300 seeds of ten questions give 3000 questions per quiz. A failure can be repeated, because
    // the random source is seeded anew for each run of ten.
    for (int seed = 1; seed <= 300; ++seed) {
        c->random().seed(static_cast<std::uint64_t>(seed));
        for (int n = 0; n < 10; ++n) {
            // Asks the next question directly, without answering the last one or waiting out a
            // celebration.
            q.main();
            const int a = q.operand(q.text1), b = q.operand(q.text2);
            ASSERT_TRUE(a >= 1 && a <= 9 && b >= 1 && b <= 9) << a << " " << b;
            const int expected = k.op == '+' ? a + b : k.op == '-' ? a - b : a * b;
            ASSERT_EQ(q.answer(), expected);
            // For subtraction this means that the first operand is never smaller than the second.
            ASSERT_GE(q.answer(), 0);
            ASSERT_EQ(q.total->text, "?");
            ASSERT_EQ(q.label(q.button_no()), std::to_string(expected));
            std::set<int> numbers;
            for (int i = 0; i < 4; ++i) {
                const int v = std::stoi(q.label(i));
                numbers.insert(v);
                // The right answer is exempt from the range of the wrong ones: it may be 0, as in
                // 5 - 5, or as high as 81.
                if (i == q.button_no()) continue;
                ASSERT_TRUE(v >= 1 && v < k.wrong_upper) << "wrong option " << v;
                // Reached by multiplication alone, as sums end at 18. Wrong options stop at 39, so
                // with 5 x 8 = 40 the right button already carries the largest number.
                if (expected > 39) {
                    ASSERT_LT(v, expected) << "a product above 39 is the largest number";
                }
            }
            // A set drops duplicates, so two buttons with the same number would leave fewer than
            // four.
            ASSERT_EQ(numbers.size(), 4u) << "seed " << seed;
            zero_answers += expected == 0;
        }
    }
    // Guards the test itself: without a zero among the questions, the case of equal operands would
    // have gone unchecked.
    if (k.op == '-') {
        EXPECT_GT(zero_answers, 0) << "equal operands give the answer 0";
    }
}

// Follows one whole game in order: a wrong tap, a first right answer with taps during its
// celebration, then the second right answer, the completion flag and the panel's removal.
TEST_P(ArithmeticQuiz, TwoCorrectAnswersFinishWhateverTheWrongTapsAndCelebrationTapsDoNothing) {
    const QuizCase& k = GetParam();
    test::Classroom c;
    // Kept as a Ref rather than a plain pointer, so that the test can see later that the panel has
    // been destroyed.
    engine::Ref<GameObject> panel = c.open(k.make());
    c.w.frame();
    Quiz q = quiz_in(panel.get());
    if (q.verdict) {
        EXPECT_EQ(q.verdict->text, "");
    }
    auto& platform = c->service<engine::Platform>();

    // A wrong tap: red, shaking, vibrating, free to retry at once.
    const int wrong = (q.button_no() + 1) % 4;
    // The next index modulo 4 is a different button from the right one: for button 3 it is button
    // 0.
    c.tap(q.button(wrong));
    EXPECT_EQ(q.ezz(), 0);
    EXPECT_EQ(platform.vibration_count(), 1);
    EXPECT_EQ(c.cues().back(), "incorrect_fun");
    EXPECT_EQ(q.background(wrong), q.red);
    EXPECT_TRUE(q.anim(wrong, "FailAnimation"));
    EXPECT_TRUE(q.button(wrong)->is_interactable());
    if (q.verdict) {
        EXPECT_EQ(q.verdict->text, "FALSE");
        EXPECT_EQ(q.verdict->colour, glm::vec4(1, 0, 0, 1));
    }
    // Just over a second later the wrong tap must have left no trace: white backgrounds and no
    // failing animation.
    c.w.seconds(1.05);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q.background(i), q.white) << i;
    EXPECT_FALSE(q.anim(wrong, "FailAnimation"));

    // First correct tap: celebrated for 2 s, during which taps do nothing.
    const int right = q.button_no();
    // Copied before the tap, because the question and its answer change once the celebration ends.
    const std::string answer = std::to_string(q.answer());
    c.tap(q.button(right));
    // tap() runs two frames and the click lands on the second, so this is the moment of the
    // answer, from which the following delays are measured.
    const double first_right_at = c->time().time;
    EXPECT_EQ(q.ezz(), 1);
    EXPECT_EQ(q.total->text, answer);
    EXPECT_EQ(q.background(right), q.yellow);
    EXPECT_TRUE(q.anim(right, "PassAnimation"));
    const auto cues = c.cues();
    // Compares the last two cues, so the earlier cue for the wrong tap does not matter, but the
    // order of these two does.
    EXPECT_EQ(std::vector<std::string>(cues.end() - 2, cues.end()),
              (std::vector<std::string>{"SOUND_fun", "winningSOUND_fun"}));
    if (q.verdict) {
        EXPECT_EQ(q.verdict->text, "TRUE");
        EXPECT_EQ(q.verdict->colour, glm::vec4(0, 1, 0, 1));
    }
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(q.button(i)->is_interactable()) << i;
    // Neither tap may count while the buttons are locked: the score stays at 1, and the vibration
    // count stays at 1 from the earlier wrong tap.
    c.tap(q.button(right));
    c.tap(q.button(wrong));
    EXPECT_EQ(q.ezz(), 1);
    EXPECT_EQ(platform.vibration_count(), 1);

    c.w.until([&] { return !q.anim(right, "PassAnimation"); });
    EXPECT_NEAR(c->time().time - first_right_at, k.pass_highlight, 0.02);
    EXPECT_EQ(q.background(right), q.yellow) << "the highlight stays until the next question";

    // The question mark returning in place of the total marks the next question.
    ASSERT_TRUE(c.w.until([&] { return q.total->text == "?"; }));
    EXPECT_NEAR(c->time().time - first_right_at, 2.0, 0.02);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.button(i)->is_interactable()) << i;
    if (q.verdict) {
        EXPECT_EQ(q.verdict->text, "");
    }

    // Second correct tap: the flag 2 s later, once; the panel goes after the finishing delay.
    c.tap(q.button(q.button_no()));
    const double second_right_at = c->time().time;
    // Waits for the event recorded under this quiz's own name; the count of all completion events
    // then shows that nothing else reported one.
    ASSERT_TRUE(c.w.until([&] { return c.completions_by(k.name) == 1; }));
    EXPECT_NEAR(c->time().time - second_right_at, 2.0, 0.02);
    EXPECT_EQ(c.transcript.count("complete"), 1u);
    ASSERT_TRUE(c.w.until([&] { return !panel; }));
    // The finishing delay starts after the 2 s, so addition is expected at 2.3 s. Two waits follow
    // each other here, hence twice the margin used for one.
    EXPECT_NEAR(c->time().time - second_right_at, 2.0 + k.finish_wait, 0.04);
    // Keeps the world running after the panel has gone, so that a late second flag would show up.
    c.w.seconds(3.0);
    EXPECT_EQ(c.transcript.count("complete"), 1u);
}

// What a child sees of the question, as the screen tree lists it.
TEST_P(ArithmeticQuiz, TheScreenTreeShowsTheOperandsTheSignTheResultAndTheAnswers) {
    const QuizCase& k = GetParam();
    test::Classroom c;
    Quiz q = quiz_in(c.open(k.make()));
    c.w.frame();
    auto& tree = c->service<engine::ScreenTree>();
    using engine::ScreenRole;
    const auto operands = tree.all(ScreenRole::Text, "operand");
    // The exact size is asserted before indexing. The list must also be in reading order, with the
    // first operand first.
    ASSERT_EQ(operands.size(), 2u);
    EXPECT_EQ(operands[0]->label, q.text1->text);
    EXPECT_EQ(operands[1]->label, q.text2->text);
    ASSERT_NE(tree.first(ScreenRole::Text, "sign"), nullptr);
    EXPECT_EQ(tree.all(ScreenRole::Text, "sign").size(), 1u) << "the fruit area's sign is not the question's";
    const std::string sign = tree.first(ScreenRole::Text, "sign")->label;
    // The screen shows the typographic minus and multiplication signs, not the plain characters
    // that QuizCase uses to pick the operation.
    EXPECT_EQ(sign, k.op == '+' ? "+" : k.op == '-' ? "\u2212" : "\u00d7");
    ASSERT_NE(tree.first(ScreenRole::Text, "result"), nullptr);
    EXPECT_EQ(tree.first(ScreenRole::Text, "result")->label, "?");
    const auto answers = tree.all(ScreenRole::Button, "answer");
    ASSERT_EQ(answers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(answers[static_cast<std::size_t>(i)]->label, q.label(i)) << i;
        EXPECT_TRUE(answers[static_cast<std::size_t>(i)]->reachable) << i;
    }
    if (q.verdict) {
        // Calls the handler directly and runs no frame, so the tree is invalidated before it is
        // asked for the verdict.
        q.tap_index((q.button_no() + 1) % 4);
        tree.invalidate();
        ASSERT_NE(tree.first(ScreenRole::Text, "verdict"), nullptr);
        EXPECT_EQ(tree.first(ScreenRole::Text, "verdict")->label, "FALSE");
    } else {
        EXPECT_EQ(tree.first(ScreenRole::Text, "verdict"), nullptr);
    }
}

// The generator turns each quiz's name into part of the test name, so the names must be unique and
// fit for a C++ identifier.
INSTANTIATE_TEST_SUITE_P(Quizzes, ArithmeticQuiz, ::testing::Values(kAddition, kSubtraction, kMultiplication),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own because its test reads q.counting, which is null for multiplication.
class FruitQuiz : public ::testing::TestWithParam<QuizCase> {};

// The pictures of the last question go completely before the next question shows its own, even
// when the same set comes again with fewer items.
TEST_P(FruitQuiz, OnlyTheCurrentQuestionsPicturesAreShown) {
    test::Classroom c;
    // A fixed seed makes the sequence of sets repeatable, and with it the check at the end that a
    // set came again with fewer items.
    c->random().seed(7);
    Quiz q = quiz_in(c.open(GetParam().make()));
    c.w.frame();
    const auto& sets = q.counting->fruit;
    ASSERT_EQ(sets.size(), 10u);
    // Goes through all ten sets, both groups in each and nine items in each group, hidden ones
    // included. A failed ASSERT in a lambda leaves only the lambda, not the test.
    auto expect_only_current = [&] {
        for (int s = 0; s < 10; ++s)
            for (int g = 0; g < 2; ++g) {
                GameObject* group = sets[static_cast<std::size_t>(s)]->child(g);
                const bool current = s == q.counting->container;
                const bool second_shown = !q.counting->take_away;  // taking away, one group shows it all
                // For 4 + 2 the current set shows 4 items in group 0 and 2 in group 1. For 4 - 2
                // it shows 4 in group 0 and none in group 1, which is hidden altogether.
                const int shown = current ? (g == 0 ? q.counting->int_text1 : second_shown ? q.counting->int_text2 : 0) : 0;
                ASSERT_EQ(group->active_self(), current && (g == 0 || second_shown)) << "set " << s << " group " << g;
                ASSERT_EQ(group->child_count(), 9);
                for (int i = 0; i < 9; ++i)
                    ASSERT_EQ(group->child(i)->active_self(), i < shown) << "set " << s << " group " << g << " item " << i;
            }
    };
    expect_only_current();
    int same_set_fewer = 0;
    for (int n = 0; n < 60; ++n) {
        // Remembers the question about to be answered, to compare it with the one that replaces
        // it.
        const int set = q.counting->container, a = q.counting->int_text1, b = q.counting->int_text2;
        q.set_ezz_zero();  // never the second answer: the quiz goes on
        q.tap_index(q.button_no());
        // Just past the 2 s celebration, when the next question is up.
        c.w.seconds(2.05);
        ASSERT_EQ(q.total->text, "?");
        expect_only_current();
        // Adds 1 when the same set was drawn again and at least one of its numbers went down, the
        // case in which leftover pictures could stay visible.
        same_set_fewer += set == q.counting->container && (q.counting->int_text1 < a || q.counting->int_text2 < b);
    }
    EXPECT_GT(same_set_fewer, 0) << "the case of a set drawn again with fewer items was not met";
}

// For every pair of numbers a sum can ask, each group of pictures stands on a block of its own,
// centred on it in rows that differ by at most one, and the sign stands between the blocks.
TEST(ArithmeticPictures, EachGroupOfASumReadsAsOneBlockBesideTheOther) {
    test::Classroom c;
    Quiz q = quiz_in(c.open(game::make_addition_panel()));
    c.w.frame();
    // The set of the current question serves for all 81 pairs; show_fruit_set() is called on it
    // directly, so no answers are needed.
    GameObject* set = q.counting->fruit[static_cast<std::size_t>(q.counting->container)].get();
    auto rect_of = [](const GameObject* o) { return o->get_component<engine::RectTransform>()->screen_rect(); };
    const engine::Rect sign = rect_of(set->parent()->find_child("Sign"));
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b) {
            SCOPED_TRACE(testing::Message() << a << " and " << b);
            // Each pair starts from the same state, a full set called with false, rather than from
            // whatever the previous pair left behind.
            q.counting->show_fruit_set(9, 9, false);
            q.counting->show_fruit_set(a, b, true);
            const engine::Rect first = rect_of(set->child(0)), second = rect_of(set->child(1));
            ASSERT_FALSE(first.overlaps(second));
            // The sign's centre has to lie between the right edge of the first block and the left
            // edge of the second.
            EXPECT_TRUE(first.max().x <= sign.center().x && sign.center().x <= second.min.x);
            for (int g = 0; g < 2; ++g) {
                const GameObject* group = set->child(g);
                const auto* block = group->get_component<engine::Image>();
                ASSERT_TRUE(block && block->colour.a > 0.0f) << "group " << g << " has no block of its own";
                const engine::Rect area = rect_of(group);
                const int n = g == 0 ? a : b;
                // The bounds start inside out, so the first item sets both corners and later ones
                // can only widen them.
                glm::vec2 lo(1e9f), hi(-1e9f);
                std::map<int, int> per_row;  // by top edge
                for (int i = 0; i < n; ++i) {
                    const engine::Rect r = rect_of(group->child(i));
                    ASSERT_TRUE(area.contains(r.min) && area.contains(r.max())) << "group " << g << " item " << i;
                    for (int j = 0; j < i; ++j) ASSERT_FALSE(r.overlaps(rect_of(group->child(j))));
                    lo = glm::min(lo, r.min);
                    hi = glm::max(hi, r.max());
                    // Rounding the top edge to a whole number keeps tiny float differences within
                    // one row from counting as separate rows.
                    ++per_row[static_cast<int>(std::lround(r.min.y))];
                }
                EXPECT_NEAR(0.5f * (lo.x + hi.x), area.center().x, 2.0f) << "group " << g;
                EXPECT_NEAR(0.5f * (lo.y + hi.y), area.center().y, 2.0f) << "group " << g;
                // Up to five items stand in one row, six to nine in two.
                ASSERT_EQ(per_row.size(), n > 5 ? 2u : 1u) << "group " << g;
                // Seven items may stand as 4 and 3 but not as 5 and 2. With a single row, both
                // ends of the map are the same entry and the difference is 0.
                EXPECT_LE(std::abs(per_row.begin()->second - per_row.rbegin()->second), 1) << "group " << g;
            }
        }
}

// Multiplication is left out: it shows its product in rows of its own and has no fruit sets to
// look at.
INSTANTIATE_TEST_SUITE_P(Quizzes, FruitQuiz, ::testing::Values(kAddition, kSubtraction),
                         [](const auto& info) { return std::string(info.param.name); });

// What a child counts in the picture is the answer. Taking away, for every question it can ask:
// the first number of pictures in one row on one block, of which the last ones, as many as the
// second number, are faded and crossed out. Multiplying: first rows of second pictures, each row
// on a strip of its own.
TEST(ArithmeticPictures, CountingWhatIsNotCrossedOutGivesTheDifference) {
    test::Classroom c;
    Quiz q = quiz_in(c.open(game::make_subtraction_panel()));
    c.w.frame();
    GameObject* set = q.counting->fruit[static_cast<std::size_t>(q.counting->container)].get();
    auto rect_of = [](const GameObject* o) { return o->get_component<engine::RectTransform>()->screen_rect(); };
    // The second number runs up to the first, which makes 45 pairs without a negative difference.
    // The pairs of equal numbers leave nothing whole.
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= a; ++b) {
            SCOPED_TRACE(testing::Message() << a << " - " << b);
            q.counting->show_fruit_set(9, 9, false);
            q.counting->show_fruit_set(a, b, true);
            EXPECT_FALSE(set->child(1)->active_self()) << "no second group to count on";
            const GameObject* group = set->child(0);
            int whole = 0, crossed = 0;
            // Starts far to the left, so that a row with no whole item still passes the comparison
            // for its crossed ones.
            float right_of_whole = -1e9f;
            for (int i = 0; i < 9; ++i) {
                const GameObject* item = group->child(i);
                if (!item->active_self()) continue;
                // An item's first child is its cross; whether that is active tells the crossed
                // items from the whole ones.
                const bool x = item->child(0)->active_self();
                // Together with the next line: a crossed item is faded but still visible, with
                // alpha between 0 and 0.5, while a whole one is opaque, with alpha within 0.01 of
                // 1.
                EXPECT_LT(item->get_component<engine::Image>()->colour.a, x ? 0.5f : 1.01f);
                EXPECT_GT(item->get_component<engine::Image>()->colour.a, x ? 0.0f : 0.99f);
                const engine::Rect r = rect_of(item);
                EXPECT_NEAR(r.min.y, rect_of(group->child(0)).min.y, 0.5f) << "one row";
                if (x) {
                    ++crossed;
                    EXPECT_GT(r.min.x, right_of_whole) << "the crossed ones come last";
                } else {
                    ++whole;
                    right_of_whole = std::max(right_of_whole, r.min.x);
                    // Items are visited in index order, so a whole one must be met before any
                    // crossed one has been counted.
                    EXPECT_EQ(crossed, 0) << "a whole one after a crossed one";
                }
            }
            // For 7 - 3 there are 4 whole items and 3 crossed ones, 7 pictures in all.
            EXPECT_EQ(whole, a - b);
            EXPECT_EQ(crossed, b);
        }
    q.counting->show_fruit_set(9, 9, false);
    // Asks about the hierarchy rather than the cross itself, because a cross under a hidden parent
    // is not seen either.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(set->child(0)->child(i)->child(0)->active_in_hierarchy());
}

// Reads twelve questions in a row from the board, counts the visible items in each visible row and
// compares the rows with the two operands. It answers each question to reach the next.
TEST(ArithmeticPictures, AProductIsShownAsRowsOfTheSecondNumber) {
    test::Classroom c;
    c->random().seed(5);
    GameObject* panel = c.open(game::make_multiplication_panel());
    c.w.frame();
    auto* m = panel->child(0)->get_component<game::Mutipication>();
    ASSERT_TRUE(m && m->groups);
    auto rect_of = [](const GameObject* o) { return o->get_component<engine::RectTransform>()->screen_rect(); };
    const engine::Rect area = rect_of(m->groups.get());
    for (int n = 0; n < 12; ++n) {
        const int first = std::stoi(m->text1->text), second = std::stoi(m->text2->text);
        SCOPED_TRACE(testing::Message() << first << " x " << second);
        std::vector<int> per_row;
        std::vector<engine::Rect> shown;
        // Rows that this question does not use are inactive and skipped, so they add no zero to
        // per_row.
        for (int r = 0; r < m->groups->child_count(); ++r) {
            const GameObject* row = m->groups->child(r);
            if (!row->active_self()) continue;
            ASSERT_GT(row->get_component<engine::Image>()->colour.a, 0.0f) << "a row has a strip of its own";
            int count = 0;
            for (int i = 0; i < row->child_count(); ++i) {
                const GameObject* item = row->child(i);
                if (!item->active_self()) continue;
                ++count;
                const engine::Rect ri = rect_of(item);
                // An item's centre must lie on its own strip, and its whole rectangle within the
                // area for all rows.
                ASSERT_TRUE(rect_of(row).contains(ri.center())) << "row " << r << " item " << i;
                ASSERT_TRUE(area.contains(ri.min) && area.contains(ri.max()));
                // shown collects the items of earlier rows as well, so overlaps between rows are
                // caught too.
                for (const engine::Rect& other : shown) ASSERT_FALSE(ri.overlaps(other));
                shown.push_back(ri);
            }
            per_row.push_back(count);
        }
        // The round brackets build a vector of first entries, each equal to second: 3 x 4 expects
        // {4, 4, 4}. Braces would make a list of two numbers instead.
        EXPECT_EQ(per_row, std::vector<int>(static_cast<std::size_t>(first), second));
        EXPECT_EQ(static_cast<int>(shown.size()), m->add);
        m->EZZ = 0;  // never the second answer: the quiz goes on
        m->buttonCOntrol(m->button_no);
        // Lets the 2 s celebration pass, so that the next round of the loop reads a new question.
        c.w.seconds(2.05);
    }
}

}  // namespace
