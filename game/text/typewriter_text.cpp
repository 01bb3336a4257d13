/*
 * Chains two sequences on a press: the first blanks the display and waits, then starts the second,
 * which appends the letters, and their ids in fade_ and typing_ let a later press cancel whichever
 * is running.
 */
#include "game/text/typewriter_text.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/text/utf16.h"

namespace game {
namespace {

// The tutorial text: a pause after the next text is asked for, then a letter at a time.
constexpr double kTypewriterPauseSeconds = 0.8;
constexpr double kTypewriterLetterSeconds = 0.1;

}  // namespace

void TypewriterText::start() { world().time().time_scale = 1.0f; }

void TypewriterText::set_display(const std::string& s) {
    if (TypewriterDisplayText) TypewriterDisplayText->text = s;
}

void TypewriterText::NextTextButtonPressed() {
    ++a;
    if (fade_) stop_sequence(fade_);
    if (typing_) stop_sequence(typing_);
    typing_ = 0;
    fade_ = start_sequence(FadeOutAndNextAnimation());
}

engine::Sequence TypewriterText::FadeOutAndNextAnimation() {
    set_display("");
    co_await engine::wait_seconds(kTypewriterPauseSeconds);
    set_display("");
    typing_ = start_sequence(Typing());
}

engine::Sequence TypewriterText::Typing() {
    // Copied when typing begins, so a sentence set during the pause is the one typed and a later
    // change waits for the next press.
    const std::u16string letters = to_utf16(TutorialString);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char16_t u = letters[i];
        const bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < letters.size() && letters[i + 1] >= 0xDC00 &&
                          letters[i + 1] <= 0xDFFF;
        if (TypewriterDisplayText) TypewriterDisplayText->text += to_utf8(letters.substr(i, pair ? 2 : 1));
        co_await engine::wait_seconds(kTypewriterLetterSeconds);
        // The second half gets its own wait: a letter, a pair and a letter appear at 0, 0.1 and
        // 0.3 s.
        if (pair) {
            ++i;
            co_await engine::wait_seconds(kTypewriterLetterSeconds);
        }
    }
}

}  // namespace game
