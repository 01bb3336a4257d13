#pragma once
// The turn of a memory card, as the card's animator: the bool "ToggleOpen" turns the card face up
// (true) or face down (false). A turn takes kFlipSeconds of game time: the card narrows until it is
// edge-on, the face appears or goes at that middle moment, and the card widens again. A turn that
// is asked for while the other one plays follows once it ends.
#include <string>

namespace engine {
class Animator;
}

namespace game {

class CardScript;

inline constexpr float kFlipSeconds = 0.3f;

// Adds the animator to the card's object, face down. `words` is the path from the card to the
// face's words, which show only while the card is nearly flat (text laid out in a narrowing card
// would break over several lines).
engine::Animator* add_card_flip(CardScript& card, const std::string& words);

}  // namespace game
