/*
 * Answers the gate one key at a time: act turns the number words of the challenge into digits and
 * taps at most one matching key a call, with tapped_ pointing at the next digit. Pauses run on
 * real time. act uses the challenge node unchecked, so applies must have found it on the same
 * screen.
 */
#include "autopilot/gate_player.h"

#include <array>
#include <cctype>

#include "engine/ui/screen_tree.h"

namespace autopilot {

std::vector<int> digits_named(std::string_view sentence) {
    static constexpr std::array<std::string_view, 10> words{"zero", "one", "two",   "three", "four",
                                                            "five", "six", "seven", "eight", "nine"};
    std::vector<int> out;
    std::string word;
    auto flush = [&] {
        for (std::size_t d = 0; d < words.size(); ++d)
            if (word == words[d]) out.push_back(static_cast<int>(d));
        word.clear();
    };
    for (const char ch : sentence) {
        if (std::isalpha(static_cast<unsigned char>(ch)))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        else
            flush();
    }
    // A sentence that ends in a letter has no separator to close its last word: the "two" of
    // "nine, two" is counted here.
    flush();
    return out;
}

bool GatePlayer::applies(Context& c) { return c.screen.first(engine::ScreenRole::Text, "gate challenge") != nullptr; }

void GatePlayer::act(Context& c) {
    const double now = c.world.time().real_time;
    const engine::ScreenNode* challenge = c.screen.first(engine::ScreenRole::Text, "gate challenge");
    if (challenge->label != challenge_) {  // a new gate: read it before the first tap
        challenge_ = challenge->label;
        tapped_ = 0;
        next_tap_ = now + pause_seconds;
    }
    const std::vector<int> digits = digits_named(challenge_);
    if (now < next_tap_ || tapped_ >= digits.size()) return;
    const std::string wanted = std::to_string(digits[tapped_]);
    // With no usable key for the digit nothing advances, so the next call tries again.
    for (const engine::ScreenNode* key : c.screen.all(engine::ScreenRole::Button, "gate key"))
        if (key->label == wanted && key->reachable && key->enabled) {
            c.hand.tap(key->center());
            ++tapped_;
            next_tap_ = now + pause_seconds;
            return;
        }
}

void GatePlayer::stop(Context&) {
    challenge_.clear();
    tapped_ = 0;
}

}  // namespace autopilot
