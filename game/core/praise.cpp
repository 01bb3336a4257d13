/*
 * Turns the results of play into spoken lines. Coach draws its praise from PraisePicker and speaks
 * through the Voice service: instructions wait in a list until the Animation phase, while feedback
 * goes to the voice at once. move(), answer() and done() share the time of the last feedback,
 * which can silence a following move() or done().
 */
#include "game/core/praise.h"

#include <cctype>

#include "game/core/voice.h"

namespace game {

std::string_view PraisePicker::next() {
    constexpr int n = static_cast<int>(kPraise.size());
    // One of the other n - 1 phrases, each as likely.
    int i = random_.range(0, last_ < 0 ? n : n - 1);
    // Steps over the last phrase: with last_ at 3, a draw of 3 becomes 4 and a draw of 2 stays 2.
    if (last_ >= 0 && i >= last_) ++i;
    last_ = i;
    return kPraise[static_cast<std::size_t>(i)];
}

std::string number_words(int n) {
    static constexpr std::array<std::string_view, 20> small{
        "zero",    "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<std::string_view, 10> tens{"",      "",      "twenty",  "thirty", "forty",
                                                           "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return std::string(small[static_cast<std::size_t>(n)]);
    std::string out(tens[static_cast<std::size_t>(n / 10)]);
    // 42 gives "forty-two", while 40 stops at "forty".
    if (n % 10) {
        out.push_back('-');
        out.append(small[static_cast<std::size_t>(n % 10)]);
    }
    return out;
}

std::string said_number(std::string_view shown) {
    // At most two digits reach stoi, so it can neither throw nor overflow; "07" becomes "seven",
    // and "123" or "-5" comes back unchanged.
    if (shown.empty() || shown.size() > 2 || shown.find_first_not_of("0123456789") != std::string_view::npos)
        return std::string(shown);
    return number_words(std::stoi(std::string(shown)));
}

std::string capitalised(std::string s) {
    // The cast matters because toupper is undefined for negative char values.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

Coach::Coach(engine::World& world) : world_(world) {
    hook_ = world_.add_phase_hook(engine::FramePhase::Animation, [this] { hand_over(); });
}

// The hook's lambda holds this, so it must not outlive the coach.
Coach::~Coach() { world_.remove_phase_hook(hook_); }

void Coach::instruct(std::string_view shown) { instructions_.emplace_back(shown); }

void Coach::hand_over() {
    if (instructions_.empty()) return;
    Voice& voice = world_.service<Voice>();
    for (const std::string& s : instructions_) voice.say_after(s);
    instructions_.clear();
}

void Coach::move(bool right) {
    Voice& voice = world_.service<Voice>();
    // A waiting instruction counts as busy, since the voice hears of it only in hand_over(). A
    // refused move leaves last_feedback_ alone, so a burst of moves doesn't push the next praise
    // back.
    if (voice.busy() || !instructions_.empty() || now() - last_feedback_ < kFeedbackGapSeconds) return;
    last_feedback_ = now();
    voice.say_briefly(right ? picker_.next() : kTryAgain);
}

void Coach::answer(std::string_view picked, bool right) {
    // Stamped without a gap test: each pick is answered, and a done() right after it adds no
    // second praise.
    last_feedback_ = now();
    std::string line(picked);
    line += ' ';
    line += right ? picker_.next() : kTryAgain;
    world_.service<Voice>().say_briefly(line);
}

void Coach::done() {
    if (now() - last_feedback_ < kSameMomentSeconds) return;
    last_feedback_ = now();
    world_.service<Voice>().say_briefly(picker_.next());
}

void instruct(engine::World& world, std::string_view shown) { world.service<Coach>().instruct(shown); }

}  // namespace game
