#pragma once
// Which addresses the game may hand to the system opener.
#include <string>
#include <string_view>

namespace engine {

// Empty when `address` may be opened, else why not. Accepted: http, https and the app-store schemes
// market and itms-apps (itms-appss), in any letter case, each followed by "//" and a non-empty
// authority; only printable ASCII without spaces, quotes, backslashes, backticks or any of ;|$<>
// (non-ASCII must be percent-encoded). The system opener never sees a shell, but these characters
// only ever mean an address was spliced together wrongly or maliciously.
std::string url_refusal(std::string_view address);

// Escapes control and non-ASCII bytes as \xNN so a refused address can be logged safely.
std::string printable(std::string_view text);

}  // namespace engine
