/*
 * Typing runs as a chain of short steps: update sees start, NewLineCheck picks the variant with or
 * without line breaks, and that sequence shows the text up to сharIndex, waits, and calls
 * CharIndexPlus before raising start again. A step clears start first, so update does not launch
 * another while it waits. The chain ends when a step finds сharIndex past the end and leaves start
 * down. The public methods steer it by changing start, сharIndex and ORIGINAL_TEXT between steps.
 */
#include "game/text/tw_multi_strings_regular.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/text/utf16.h"

namespace game {
namespace {

// Between typed steps: less than a frame at 60 frames a second, so there a step comes each frame.
constexpr double kTypedStepSeconds = 0.01;

}  // namespace

void TW_MultiStrings_Regular::first_frame() {
    auto* text = game_object().get_component<engine::Text>();
    ORIGINAL_TEXT = text ? text->text : std::string();
    // Slot 0 must exist, since it takes the text found on the object; a full round of NextString
    // comes back to it.
    if (MultiStrings.empty()) MultiStrings.emplace_back();
    MultiStrings[0] = ORIGINAL_TEXT;
    if (text) text->text.clear();
    if (LaunchOnStart) {
        start = true;
        time = 0.0f;
        сharIndex = 0;
    }
}

void TW_MultiStrings_Regular::update() {
    if (start) NewLineCheck(ORIGINAL_TEXT);
}

void TW_MultiStrings_Regular::NewLineCheck(const std::string& S) {
    const std::string cursor = GetPointerSymbol();
    if (S.find('\n') != std::string::npos)
        start_sequence(MakeTypewriterTextWithNewLine(S, cursor, MakeList(S)));
    else
        start_sequence(MakeTypewriterText(S, cursor));
}

std::vector<int> TW_MultiStrings_Regular::MakeList(const std::string& S) {
    const std::u16string units = to_utf16(S);
    std::vector<int> list;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i] == u'\n') list.push_back(static_cast<int>(i));
    n_l_list = list;
    return list;
}

std::u16string TW_MultiStrings_Regular::insert_new_lines(std::u16string text, const std::vector<int>& breaks,
                                                         int from) {
    for (const int position : breaks) {
        // Breaks before `from` are already in the typed letters. For "ab\ncd" the list is {2}: at
        // index 1 the break goes in behind "a" and one space, at index 3 it is skipped. Positions
        // ascend and count earlier breaks, so they must be inserted in order.
        if (position < from) continue;
        const auto at = std::min(static_cast<std::size_t>(position), text.size());
        text.insert(at, 1, u'\n');
    }
    return text;
}

std::string TW_MultiStrings_Regular::InsertNewLine(const std::string& _TEXT, const std::vector<int>& _List) const {
    return to_utf8(insert_new_lines(to_utf16(_TEXT), _List, сharIndex));
}

std::string TW_MultiStrings_Regular::GetPointerSymbol() const {
    // Entry 0 means no cursor, so it gives an empty mark, as does an index outside the array.
    if (pointer <= 0 || pointer >= static_cast<int>(PointerSymbols.size())) return {};
    return PointerSymbols[static_cast<std::size_t>(pointer)];
}

// time grows by one a step, so with timeOut 3 a letter takes three steps.
void TW_MultiStrings_Regular::CharIndexPlus() {
    // At or past timeOut, so a timeOut below 1 set in a scene still advances one letter a step.
    if (time >= static_cast<float>(timeOut)) {
        time = 0.0f;
        ++сharIndex;
    }
}

bool TW_MultiStrings_Regular::show_step(const std::string& original, const std::string& cursor,
                                        const std::vector<int>* breaks) {
    start = false;
    const std::u16string text = to_utf16(original);
    const std::u16string mark = to_utf16(cursor);
    const int length = static_cast<int>(text.size());
    // Past the end as well as at it: the text may have been shortened by the scene meanwhile.
    if (сharIndex >= length + 1) return false;
    const int shown_letters = std::max(0, std::min(сharIndex, length));
    std::u16string shown = text.substr(0, static_cast<std::size_t>(shown_letters));
    // For "hello" at index 2 with a one-unit cursor the filler is 5 - 1 - 2 = 2 spaces, which
    // holds the length at 5. At index 5 the whole word stands without a cursor, and index 6 ends
    // the typing.
    if (сharIndex < length) {
        shown += mark;
        const int filler = length - static_cast<int>(mark.size()) - сharIndex;
        if (filler > 0) shown.append(static_cast<std::size_t>(filler), u' ');
    }
    if (breaks) shown = insert_new_lines(std::move(shown), *breaks, сharIndex);
    if (auto* t = game_object().get_component<engine::Text>()) t->text = to_utf8(shown);
    time += 1.0f;
    return true;
}

engine::Sequence TW_MultiStrings_Regular::MakeTypewriterText(std::string ORIGINAL, std::string POINTER) {
    if (!show_step(ORIGINAL, POINTER, nullptr)) co_return;
    co_await engine::wait_seconds(kTypedStepSeconds);
    CharIndexPlus();
    start = true;
}

engine::Sequence TW_MultiStrings_Regular::MakeTypewriterTextWithNewLine(std::string ORIGINAL, std::string POINTER,
                                                                        std::vector<int> List) {
    if (!show_step(ORIGINAL, POINTER, &List)) co_return;
    co_await engine::wait_seconds(kTypedStepSeconds);
    CharIndexPlus();
    start = true;
}

void TW_MultiStrings_Regular::StartTypewriter() {
    start = true;
    time = 0.0f;
    сharIndex = 0;
}

void TW_MultiStrings_Regular::SkipTypewriter() {
    // Leaves start alone, so this only shortens typing under way; empty text gives 0, not -1.
    сharIndex = std::max(0, static_cast<int>(to_utf16(ORIGINAL_TEXT).size()) - 1);
}

void TW_MultiStrings_Regular::NextString() {
    start = true;
    time = 0.0f;
    сharIndex = 0;
    if (MultiStrings.empty()) return;
    const int next = index_of_string + 1;
    // Wraps to the first string after the last: with three strings, 2 is followed by 0.
    index_of_string = (next < 0 || next >= static_cast<int>(MultiStrings.size())) ? 0 : next;
    ORIGINAL_TEXT = MultiStrings[static_cast<std::size_t>(index_of_string)];
}

void TW_MultiStrings_Regular::LastString() {
    // index_of_string stays as it was, so a later NextString goes on from the old place.
    start = true;
    if (MultiStrings.empty()) return;
    ORIGINAL_TEXT = MultiStrings.back();
    сharIndex = std::max(0, static_cast<int>(to_utf16(ORIGINAL_TEXT).size()) - 1);
}

}  // namespace game
