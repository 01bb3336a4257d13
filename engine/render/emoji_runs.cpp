/*
 * Marks the code points of a line that belong to emoji sequences. The scan looks for a code point
 * that starts a sequence, judging by itself and the one after it, then swallows everything that
 * extends or joins it. Default pictographs come from a sorted range table searched by bisection.
 */
#include "engine/render/emoji_runs.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

constexpr char32_t zwj = 0x200D, vs15 = 0xFE0E, vs16 = 0xFE0F, keycap = 0x20E3;

// Both ends are inclusive. The lookup needs the table sorted and free of overlaps.
struct Range {
    char32_t first, last;
};

// Unicode 15 Emoji_Presentation=Yes, sorted.
constexpr Range presentation[] = {
    {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},
    {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},   {0x26D4, 0x26D4},
    {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},   {0x26FD, 0x26FD},
    {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},
    {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F236}, {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
    {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC},
    {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596},
    {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FA7C},
    {0x1FA80, 0x1FA88}, {0x1FA90, 0x1FABD}, {0x1FABF, 0x1FAC5}, {0x1FACE, 0x1FADB}, {0x1FAE0, 0x1FAE8},
    {0x1FAF0, 0x1FAF8},
};

bool is_skin_tone(char32_t cp) { return cp >= 0x1F3FB && cp <= 0x1F3FF; }
// The range takes in U+E007F, the cancel tag that closes a tag sequence such as a subdivision
// flag.
bool is_tag(char32_t cp) { return cp >= 0xE0020 && cp <= 0xE007F; }

// Follows a code point already in a sequence without starting a new one.
bool extends_sequence(char32_t cp) { return cp == vs16 || cp == keycap || is_skin_tone(cp) || is_tag(cp); }

}  // namespace

bool has_emoji_presentation(char32_t cp) {
    // Finds the first range that starts after cp, so the one before it is the sole candidate.
    // U+231C lands after 231A..231B and fails the check on its last; a code point below the whole
    // table has no range before it.
    const auto it = std::upper_bound(std::begin(presentation), std::end(presentation), cp,
                                     [](char32_t c, const Range& r) { return c < r.first; });
    return it != std::begin(presentation) && cp <= std::prev(it)->last;
}

std::vector<bool> emoji_code_points(std::u32string_view line) {
    std::vector<bool> emoji(line.size(), false);
    std::size_t i = 0;
    while (i < line.size()) {
        const char32_t cp = line[i];
        // At the end of the line next is 0, which matches none of the tests, so the table alone
        // decides.
        const char32_t next = i + 1 < line.size() ? line[i + 1] : 0;
        // A digit is text by itself, but in the keycap sequence 1, U+FE0F, U+20E3 the selector
        // makes it a start, and the loop below then flags the other two.
        const bool starts = next == vs16 || next == keycap || is_skin_tone(next) ||
                            (has_emoji_presentation(cp) && next != vs15);
        if (!starts) {
            ++i;
            continue;
        }
        emoji[i++] = true;
        while (i < line.size()) {
            if (extends_sequence(line[i])) {
                emoji[i++] = true;
            } else if (line[i] == zwj && i + 1 < line.size()) {
                // The joined code point is taken without a table check, since signs such as U+2640
                // are text by default yet part of the picture here. A joiner at the very end of
                // the line joins nothing and stays unflagged.
                emoji[i] = emoji[i + 1] = true;
                i += 2;
            } else {
                // The second half of a flag pair ends up here as well; it is in the table, so the
                // outer loop flags it as a new start.
                break;
            }
        }
    }
    return emoji;
}

}  // namespace engine
