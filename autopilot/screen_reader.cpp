/*
 * Turns labels, node lists and the stick's rect into values to act on. Nothing is kept between
 * calls, and a failed reading comes back as nullopt or null, not as a default value.
 */
#include "autopilot/screen_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace autopilot {

std::optional<int> number(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // Parsing must use up the whole text: "12a" stops after 12 and is refused, as is a number too
    // large for int.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

std::vector<const engine::ScreenNode*> left_to_right(engine::ScreenTree& screen, engine::ScreenRole role,
                                                     std::string_view tag) {
    std::vector<const engine::ScreenNode*> out = screen.all(role, tag);
    // Stable, so nodes with equal centres keep the order the tree gave them.
    std::stable_sort(out.begin(), out.end(), [](const engine::ScreenNode* a, const engine::ScreenNode* b) {
        return a->center().x < b->center().x;
    });
    return out;
}

const engine::ScreenNode* shown_stick(engine::ScreenTree& screen) {
    const engine::ScreenNode* stick = screen.first(engine::ScreenRole::Stick);
    if (!stick || !stick->enabled || !(stick->rect.size.x > 0.0f && stick->rect.size.y > 0.0f)) return nullptr;
    // A stick with something else on top at its centre counts as not shown.
    return screen.touched_at(stick->center()) == stick ? stick : nullptr;
}

StickPlace stick_place(const engine::ScreenNode& stick) {
    return {stick.center(), 0.5f * std::min(stick.rect.size.x, stick.rect.size.y)};
}

}  // namespace autopilot
