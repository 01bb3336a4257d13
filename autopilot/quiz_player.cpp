#include "autopilot/quiz_player.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "autopilot/screen_reader.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/minigames/arithmetic/fruit_count_quiz.h"
#include "game/minigames/arithmetic/mutipication.h"
#include "game/minigames/arithmetic/subtraction.h"

namespace autopilot {
namespace {

// The parts of a quiz panel a child looks at, whichever quiz it is.
struct QuizView {
    engine::GameObject* object = nullptr;
    const engine::Text* text1 = nullptr;
    const engine::Text* text2 = nullptr;
    const engine::Text* total = nullptr;
    std::vector<engine::Ref<engine::Button>> buttons;
    char default_sign = '+';
};

std::optional<QuizView> find_quiz(engine::World& world) {
    QuizView v;
    if (auto* q = world.find_object_of_type<game::FruitCountQuiz>(); q && q->is_active_and_enabled()) {
        v = {&q->game_object(), q->text1.get(), q->text2.get(), q->Total.get(), q->buttons,
             dynamic_cast<game::subtraction*>(q) ? '-' : '+'};
    } else if (auto* m = world.find_object_of_type<game::Mutipication>(); m && m->is_active_and_enabled()) {
        v = {&m->game_object(), m->text1.get(), m->text2.get(), m->Total.get(), m->buttons, 'x'};
    } else {
        return std::nullopt;
    }
    return v;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

std::optional<int> number(std::string_view s) {
    s = trim(s);
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

std::optional<char> sign_of(std::string_view s) {
    s = trim(s);
    if (s == "+") return '+';
    if (s == "-" || s == "\xE2\x88\x92") return '-';                      // hyphen, minus sign
    if (s == "x" || s == "X" || s == "*" || s == "\xC3\x97") return 'x';  // letter, star, times sign
    return std::nullopt;
}

// The sign drawn between the operands: the first shown text on the panel that is one.
char read_sign(const QuizView& v) {
    const engine::GameObject* panel = v.object->parent() ? v.object->parent() : v.object;
    for (const engine::Text* t : panel->get_components_in_children<engine::Text>())
        if (t->enabled() && t != v.text1 && t != v.text2 && t != v.total)
            if (auto s = sign_of(t->text)) return *s;
    return v.default_sign;
}

bool shown(const engine::Text* t) { return t && t->is_active_and_enabled(); }

}  // namespace

int QuizQuestion::answer() const {
    switch (sign) {
        case '-': return first - second;
        case 'x': return first * second;
        default: return first + second;
    }
}

std::optional<QuizQuestion> read_quiz(engine::World& world) {
    const auto v = find_quiz(world);
    if (!v || !shown(v->text1) || !shown(v->text2)) return std::nullopt;
    const auto a = number(v->text1->text), b = number(v->text2->text);
    if (!a || !b) return std::nullopt;
    QuizQuestion q;
    q.first = *a;
    q.second = *b;
    q.sign = read_sign(*v);
    const bool all_interactable =
        !v->buttons.empty() && std::all_of(v->buttons.begin(), v->buttons.end(), [](const engine::Ref<engine::Button>& b) {
            return b && b->is_active_and_enabled() && b->is_interactable();
        });
    q.open = all_interactable && (!v->total || trim(v->total->text) == "?");
    return q;
}

bool QuizPlayer::applies(engine::World& world) { return find_quiz(world).has_value(); }

void QuizPlayer::act(Context& c) {
    const auto q = read_quiz(c.world);
    if (!q || !q->open) {
        question_.clear();  // the next open question is a new one, even if it looks the same
        return;
    }
    const auto v = find_quiz(c.world);
    std::vector<engine::ButtonOnScreen> answers;
    std::string key = std::to_string(q->first) + q->sign + std::to_string(q->second);
    for (engine::ButtonOnScreen& b : visible_buttons(c.world))
        if (b.reachable && std::any_of(v->buttons.begin(), v->buttons.end(),
                                       [&](const engine::Ref<engine::Button>& r) { return r.get() == b.button.get(); })) {
            key += "|" + b.label;
            answers.push_back(std::move(b));
        }
    if (key != question_) {
        question_ = key;
        wait_ = c.random.range(0.6f, 1.4f);  // reading the question
        wrong_first_ = c.random.value() < wrong_first_chance;
    }
    wait_ -= c.dt;
    if (wait_ > 0.0f) return;

    const int answer = q->answer();
    const auto right = std::find_if(answers.begin(), answers.end(), [&](const engine::ButtonOnScreen& b) {
        return number(b.label) == answer;
    });
    if (right == answers.end()) return;  // no button shows it: keep looking
    if (wrong_first_ && answers.size() > 1) {
        std::vector<const engine::ButtonOnScreen*> wrong;
        for (const auto& b : answers)
            if (&b != &*right) wrong.push_back(&b);
        c.hand.tap(wrong[static_cast<std::size_t>(c.random.range(0, static_cast<int>(wrong.size())))]->center);
        wrong_first_ = false;
        wait_ = c.random.range(0.8f, 1.5f);  // noticing the red button, trying again
        return;
    }
    c.hand.tap(right->center);
    wait_ = 0.5f;  // the tap lands over the next two frames; the celebration then closes the question
}

}  // namespace autopilot
