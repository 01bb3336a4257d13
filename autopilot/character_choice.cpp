/*
 * Chooses a character one tap at a time. Every decision is made from a fresh reading of the dots,
 * so no count of remaining steps is kept.
 */
#include "autopilot/character_choice.h"

#include <string>

#include "autopilot/screen_reader.h"
#include "engine/core/log.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

std::optional<Carousel> read_carousel(engine::ScreenTree& screen) {
    if (!screen.button_labelled("Select")) return std::nullopt;
    const auto dots = left_to_right(screen, engine::ScreenRole::Image, "page");
    if (dots.empty()) return std::nullopt;
    Carousel c;
    c.count = static_cast<int>(dots.size());
    for (int i = 0; i < c.count; ++i)
        if (dots[static_cast<std::size_t>(i)]->selected) c.shown = i;
    return c;
}

bool CharacterChoice::applies(Context& c) { return read_carousel(c.screen).has_value(); }

void CharacterChoice::act(Context& c) {
    const auto carousel = read_carousel(c.screen);
    if (!carousel) return;
    if ((wait_ -= c.dt) > 0.0f) return;

    const char* label = "Select";
    if (const auto wanted = c.wishes.character; wanted && carousel->shown >= 0 && *wanted != carousel->shown) {
        if (*wanted < 0 || *wanted >= carousel->count) {
            if (!warned_)
                engine::log_error("autopilot: there is no character " + std::to_string(*wanted) + " (0 to " +
                                  std::to_string(carousel->count - 1) + "); taking the one shown");
            warned_ = true;
        } else {
            // Steps needed going right; adding the count keeps the remainder from being negative.
            // Of 5, from 4 to 1 is 2 right against 3 left, so ">"; from 0 to 4 is 4 against 1, so
            // "<". A tie goes right.
            const int forward = (*wanted - carousel->shown + carousel->count) % carousel->count;
            label = forward <= carousel->count - forward ? ">" : "<";
        }
    }
    if (const engine::ScreenNode* b = c.screen.button_labelled(label)) {
        c.hand.tap(b->center());
        // Restarted only by a tap, so a missing button is looked for again next frame.
        wait_ = look_seconds;
    }
}

}  // namespace autopilot
