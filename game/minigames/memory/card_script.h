#pragma once
// One card of the memory game, on the card's button. The two cards of a pair carry the same
// `cardNo` (1 or more); `cardIndex` is the card's place in its layout's button list, which the
// card's button passes to MatchingGameManager::SelectCard.
//
// The card's face is its first child, hidden while the card lies face down. Its animator's flip
// shows or hides the face at the middle of the turn (ActivateContent, DeactivateContent), and the
// card's mark on the screen tree follows what a child sees: the face's words and `selected` while
// face up, nothing while face down, not `enabled` once its pair is found.
//
// The card's button takes taps only while the card is to lie face down ("ToggleOpen" false): the
// panel calls follow_toggle on every card of the layout after each card click, so the open first
// card cannot be tapped again as its own pair.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Accessible;
class GameObject;
}  // namespace engine

namespace game {

class CardScript : public engine::Component {
public:
    int cardNo = 0;
    int cardIndex = 0;

    // What the face shows, in words ("dog").
    std::string words;
    engine::Ref<engine::Accessible> mark;
    // Shown on the face once the pair is found.
    engine::Ref<engine::GameObject> found_badge;
    glm::vec4 found_tint{1.0f};  // of the face, once the pair is found

    int CarNumber() const { return cardNo; }
    int CardIndex() const { return cardIndex; }

    void ActivateContent();
    void DeactivateContent();

    // The pair is found: the card stays face up, marked as done.
    void show_found();
    // The button takes taps exactly while the animator's "ToggleOpen" is false.
    void follow_toggle();

private:
    engine::GameObject* face() const;
};

}  // namespace game
