#pragma once
// UTF-8 text measured and cut in 16-bit units, as the typewriter effects count letters.
#include <string>
#include <string_view>

namespace game {

// Malformed UTF-8 bytes become U+FFFD, one unit each.
std::u16string to_utf16(std::string_view utf8);
// A lone surrogate (half a letter cut off by a slice) is left out.
std::string to_utf8(std::u16string_view utf16);

}  // namespace game
