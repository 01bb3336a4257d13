#pragma once
// UTF-8 decoding for text layout and emoji names. Malformed bytes decode to U+FFFD, one per byte,
// so bad input never stops a string short.
#include <string_view>
#include <vector>

namespace engine {

std::vector<char32_t> decode_utf8(std::string_view text);

}  // namespace engine
