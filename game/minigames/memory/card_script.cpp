/*
 * Switches a card's face object and its accessibility mark as one, driven by the flip animator's
 * middle events and by the game's clicks.
 */
#include "game/minigames/memory/card_script.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

engine::GameObject* CardScript::face() const {
    return game_object().child_count() > 0 ? game_object().child(0) : nullptr;
}

void CardScript::ActivateContent() {
    if (engine::GameObject* f = face()) f->set_active(true);
    if (engine::Accessible* a = mark.get()) {
        a->label = words;
        a->selected = true;
    }
}

void CardScript::DeactivateContent() {
    if (engine::GameObject* f = face()) f->set_active(false);
    if (engine::Accessible* a = mark.get()) {
        a->label.clear();
        a->selected = false;
    }
}

void CardScript::show_found() {
    if (engine::GameObject* b = found_badge.get()) b->set_active(true);
    if (engine::GameObject* f = face())
        if (auto* image = f->get_component<engine::Image>()) image->colour = found_tint;
    // Stays off for the second card of a pair too: its flip reaches the middle later and
    // ActivateContent then fills in the label, but leaves `enabled` alone.
    if (engine::Accessible* a = mark.get()) a->enabled = false;
}

void CardScript::follow_toggle() {
    auto* button = game_object().get_component<engine::Button>();
    auto* animator = game_object().get_component<engine::Animator>();
    // Reads the side the card is to lie on, not the animation, so a card being turned back takes
    // taps before its flip has ended.
    if (button && animator) button->interactable = !animator->get_bool("ToggleOpen");
}

}  // namespace game
