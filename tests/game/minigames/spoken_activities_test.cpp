// What each classroom game says as it starts, read against what its screen shows, and what the quiz
// says when an answer is tapped.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/screen_tree.h"
#include "game/core/praise.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"
#include "game/minigames/color_pop/color_pop_panels.h"
#include "game/minigames/coloring/coloring_panels.h"
#include "game/minigames/lock/lock_panel.h"
#include "game/minigames/memory/memory_panels.h"
#include "game/minigames/sort_match/sort_match_panels.h"
#include "game/minigames/words/word_panels.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

using engine::ScreenRole;
using engine::ScreenTree;

// Lines come in the order they were spoken, so front() is the opening line and back() the newest.
std::vector<std::string> said(const test::Classroom& c) {
    std::vector<std::string> out;
    for (const auto* e : c.transcript.all("speak")) out.push_back(e->text("text"));
    return out;
}

// Takes a single digit only. Anything else comes back marked, "12" as "?12", so the comparison
// fails with the odd label in its message instead of indexing past the table.
std::string digit_word(const std::string& digit) {
    static const char* const words[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    return digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9' ? words[digit[0] - '0'] : "?" + digit;
}

std::string in_lower_case(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Joins the labels in the order the tree lists them, with the separator only between entries: "3"
// and "7" with ", then " give "3, then 7".
std::string labels(ScreenTree& tree, ScreenRole role, const char* tag, const char* between) {
    std::string out;
    for (const auto* n : tree.all(role, tag)) out += (out.empty() ? "" : between) + n->label;
    return out;
}

// The question as a child hears it, from the operands on the board.
std::function<std::string(ScreenTree&)> question(const char* joined, const char* ask) {
    // The lambda keeps the bare pointers and runs later, so callers must pass strings that live
    // on, as the literals in kStarts do.
    return [joined, ask](ScreenTree& tree) {
        const auto operands = tree.all(ScreenRole::Text, "operand");
        // Returns words that no game says, so a board without exactly two operands fails the
        // comparison rather than reading a missing one.
        if (operands.size() != 2) return std::string("two operands on screen");
        const std::string first = digit_word(operands[0]->label), second = in_lower_case(digit_word(operands[1]->label));
        // One group takes the singular: operands 1 and 4 with " groups of " give "One group of
        // four." Both sides are compared as text, since comparing the char pointers would not
        // compare the words.
        const std::string join = std::string(joined) == " groups of " && first == "One" ? " group of " : joined;
        return first + join + second + ". " + ask + " Tap the right number!";
    };
}

std::function<std::string(ScreenTree&)> fixed(const char* line) {
    return [line](ScreenTree&) { return std::string(line); };
}

// The expected line is a function, not a string, because the operands, words and numbers are known
// only once the panel is open.
struct StartCase {
    const char* name;
    engine::Prefab (*make)();
    std::function<std::string(ScreenTree&)> first_line;  // what is said first, from the screen
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Each name becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores.
const StartCase kStarts[] = {
    {"addition", game::make_addition_panel, question(" plus ", "How many in all?")},
    {"subtraction", game::make_subtraction_panel, question(" take away ", "How many are left?")},
    {"multiplication", game::make_multiplication_panel, question(" groups of ", "How many in all?")},
    {"words", game::make_word_arranging_panel,
     [](ScreenTree& tree) {
         // The slots' labels, read in tree order, must spell out the sentence.
         return "Drag the words to make the sentence: " + labels(tree, ScreenRole::Slot, "slot", " ") + ".";
     }},
    {"lock", game::make_combination_lock_panel,
     [](ScreenTree& tree) {
         return "Turn the dial to " + labels(tree, ScreenRole::Text, "combination", ", then ") +
                ". Press the button at each number.";
     }},
    {"memory", game::make_memory_cards_panel, fixed("Tap a card to turn it over. Find the two cards that match.")},
    {"balloons", game::make_balloon_pop_panel,
     [](ScreenTree& tree) {
         // This stays in place if no node is tagged as the target, and the comparison then fails
         // with a readable reason.
         std::string target = "a target on screen";
         for (const auto& n : tree.nodes())
             if (n.tag == "target") target = n.label;
         return "Pop every " + target + ", like the one in the corner!";
     }},
    {"coloring", game::make_coloring_panel, fixed("Colour the picture with your finger!")},
    {"letters", game::make_letters_panel, fixed("Drag each piece onto the picture that matches it.")},
    {"numbers", game::make_numbers_panel, fixed("Drag each piece onto the picture that matches it.")},
};

class SpokenStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SpokenStart, TheGameSaysWhatToDoInWordsTheScreenShows) {
    test::Classroom c;
    c.open(GetParam().make());
    // The frames must run before either side is read, since both the transcript and the screen
    // tree are taken from the opened panel.
    c.w.frames(3);
    const std::vector<std::string> lines = said(c);
    ASSERT_FALSE(lines.empty()) << "nothing said at the start";
    EXPECT_EQ(lines.front(), GetParam().first_line(c->service<ScreenTree>()));
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, SpokenStart, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// Matches a whole praise exactly, so a line with extra words around one does not count.
bool is_praise(std::string_view s) { return std::find(game::kPraise.begin(), game::kPraise.end(), s) != game::kPraise.end(); }

// A tapped answer says its number, then "Try again!" or a praise; the next question follows in words.
TEST(SpokenQuiz, ATappedAnswerSaysItsNumberWithComfortOrPraiseAndTheNextQuestionFollows) {
    test::Classroom c;
    c.open(game::make_multiplication_panel());
    c.w.frames(3);
    auto& tree = c->service<ScreenTree>();
    const auto answers = tree.all(ScreenRole::Button, "answer");
    ASSERT_EQ(answers.size(), 4u);
    const auto operands = tree.all(ScreenRole::Text, "operand");
    ASSERT_EQ(operands.size(), 2u);
    const int right = std::stoi(operands[0]->label) * std::stoi(operands[1]->label);
    const engine::ScreenNode* wrong_node = nullptr;
    const engine::ScreenNode* right_node = nullptr;
    // The conditional picks which pointer to assign. With 12 right and answers 8, 12, 9 and 15,
    // right_node ends on 12 and wrong_node on 15, the last wrong one.
    for (const auto* n : answers) (std::stoi(n->label) == right ? right_node : wrong_node) = n;
    ASSERT_TRUE(right_node && wrong_node);
    // The words and the right button are taken before the first tap, so no node pointer is read
    // once a tap has been handled.
    const std::string wrong_words = game::capitalised(game::number_words(std::stoi(wrong_node->label))) + ".";
    const std::string right_words = game::capitalised(game::number_words(right)) + ".";
    auto* right_button = right_node->object->get_component<engine::Button>();

    c.tap(wrong_node->object->get_component<engine::Button>());
    EXPECT_EQ(said(c).back(), wrong_words + " Try again!");
    // The same question is still up after the wrong answer, so the button found earlier still
    // carries the right number.
    c.tap(right_button);
    const std::string line = said(c).back();
    // rfind from position 0 can match only at the start, which makes this a prefix test. What
    // follows the number and one space must then be a praise in full.
    ASSERT_EQ(line.rfind(right_words + " ", 0), 0u) << line;
    EXPECT_TRUE(is_praise(line.substr(right_words.size() + 1))) << line;

    c.w.seconds(2.5);
    const std::string next = said(c).back();
    // " of " occurs in both "groups of" and "group of", so the check holds whatever the next first
    // operand is.
    EXPECT_NE(next.find(" of "), std::string::npos) << next;
    EXPECT_EQ(next.find("Tap the right number"), std::string::npos) << "only the first question says how to answer";
}

}  // namespace
