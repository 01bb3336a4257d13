/*
 * Decides whether an address may be opened, giving the reason for a refusal as text, and escapes
 * text for the log. The checks run from cheap to structural: length, characters, scheme, then
 * authority; the first one that fails supplies the reason.
 */
#include "engine/platform/url_filter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace engine {
namespace {

constexpr std::size_t max_length = 4096;
constexpr std::array<std::string_view, 5> schemes = {"http", "https", "market", "itms-apps", "itms-appss"};
// Characters a shell would act on; '&' stays allowed, it joins the parameters of a query.
constexpr std::string_view forbidden = "\"'`\\;|$<>";

}  // namespace

std::string url_refusal(std::string_view address) {
    if (address.empty()) return "empty address";
    if (address.size() > max_length) return "address longer than " + std::to_string(max_length) + " bytes";
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return "control, space or non-ASCII character";
        // The range check comes first, so the character quoted in this message is always
        // printable.
        if (forbidden.find(ch) != std::string_view::npos) return std::string("forbidden character '") + ch + "'";
    }
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return "no scheme";
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) return "scheme '" + scheme + "' not allowed";
    const std::string_view rest = address.substr(colon + 1);
    if (!rest.starts_with("//")) return "no '//' after the scheme";
    // For "//example.com/a" the search finds index 13, so 11 characters are taken. With no
    // delimiter the count becomes huge and substr clamps it to the end; "///a" gives a count of 0
    // and is refused.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.empty()) return "no host";
    return {};
}

std::string printable(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Backslash is escaped too, so a literal "\x41" in the input cannot be mistaken for an
        // escaped byte.
        if (c < 0x20 || c >= 0x7f || ch == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace engine
