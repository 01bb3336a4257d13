/*
 * Turns the nodes on the screen into a question, and the question into timed taps. Each act()
 * reads the board afresh and builds a key from the operands, the sign and the answer labels. A
 * changed key starts a new thinking pause and a new draw for a deliberate mistake, while wait_
 * counts down to the next tap. A board that is closed or cannot be read clears the key, as stop()
 * does.
 */
#include "autopilot/quiz_player.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "autopilot/screen_reader.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {
namespace {

using engine::ScreenNode;
using engine::ScreenRole;

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

std::optional<char> sign_of(std::string_view s) {
    s = trim(s);
    if (s == "+") return '+';
    if (s == "-" || s == "\xE2\x88\x92") return '-';                      // hyphen, minus sign
    if (s == "x" || s == "X" || s == "*" || s == "\xC3\x97") return 'x';  // letter, star, times sign
    return std::nullopt;
}

}  // namespace

// Whatever is neither '-' nor 'x' adds; from read_quiz() that can only be '+'.
int QuizQuestion::answer() const {
    switch (sign) {
        case '-': return first - second;
        case 'x': return first * second;
        default: return first + second;
    }
}

std::optional<QuizQuestion> read_quiz(engine::ScreenTree& screen) {
    // Order matters for subtraction: 7 on the left and 3 on the right must give 7 - 3 = 4.
    const auto operands = left_to_right(screen, ScreenRole::Text, "operand");
    const ScreenNode* sign = screen.first(ScreenRole::Text, "sign");
    if (operands.size() != 2 || !sign) return std::nullopt;
    const auto a = number(operands[0]->label), b = number(operands[1]->label);
    const auto s = sign_of(sign->label);
    if (!a || !b || !s) return std::nullopt;
    QuizQuestion q;
    q.first = *a;
    q.second = *b;
    q.sign = *s;
    const auto answers = screen.all(ScreenRole::Button, "answer");
    const ScreenNode* result = screen.first(ScreenRole::Text, "result");
    // all_of is true for an empty list, hence the separate check for buttons. A board without a
    // result text can still be open.
    q.open = !answers.empty() &&
             std::all_of(answers.begin(), answers.end(), [](const ScreenNode* n) { return n->enabled && n->reachable; }) &&
             (!result || trim(result->label) == "?");
    return q;
}

// Looser than read_quiz(): a closed or half-readable board still applies, and act() then waits
// without tapping.
bool QuizPlayer::applies(Context& c) {
    return c.screen.first(ScreenRole::Button, "answer") || c.screen.first(ScreenRole::Text, "operand");
}

void QuizPlayer::act(Context& c) {
    const auto q = read_quiz(c.screen);
    if (!q || !q->open) {
        question_.clear();  // the next open question is a new one, even if it looks the same
        return;
    }
    const auto answers = left_to_right(c.screen, ScreenRole::Button, "answer");
    // 3 + 4 with buttons 6, 7 and 8 gives "3+4|6|7|8", so new answers alone also make a new
    // question.
    std::string key = std::to_string(q->first) + q->sign + std::to_string(q->second);
    for (const ScreenNode* b : answers) key += "|" + b->label;
    if (key != question_) {
        question_ = key;
        wait_ = c.random.range(0.6f, 1.4f);  // reading the question
        wrong_first_ = c.random.value() < wrong_first_chance;
    }
    wait_ -= c.dt;
    if (wait_ > 0.0f) return;
    const int answer = q->answer();
    // A label that is no number reads as nullopt, which never equals the answer.
    const auto right = std::find_if(answers.begin(), answers.end(), [&](const ScreenNode* b) {
        return number(b->label) == answer;
    });
    if (right == answers.end()) return;  // no button shows it: keep looking
    if (wrong_first_ && answers.size() > 1) {
        std::vector<const ScreenNode*> wrong;
        for (const ScreenNode* b : answers)
            if (b != *right) wrong.push_back(b);
        c.hand.tap(wrong[static_cast<std::size_t>(c.random.range(0, static_cast<int>(wrong.size())))]->center());
        // Cleared so that the next tap on this same question goes to the right button.
        wrong_first_ = false;
        wait_ = c.random.range(0.8f, 1.5f);  // noticing the red button, trying again
        return;
    }
    c.hand.tap((*right)->center());
    wait_ = 0.5f;  // the tap lands over the next two frames; the celebration then closes the question
}

}  // namespace autopilot
