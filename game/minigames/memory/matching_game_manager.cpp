/*
 * Runs one play of the memory game. Waking the panel draws a layout and lists its card buttons;
 * from then on each card click enters SelectCard, which compares the card with the open one and
 * drives the flips, sounds and transcript. The state between clicks is the open card's pair number
 * and index plus the count of pairs found. The last pair starts a sequence that waits and then
 * ends the activity.
 */
#include "game/minigames/memory/matching_game_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/core/praise.h"
#include "game/core/sound_manager.h"
#include "game/minigames/memory/card_script.h"

namespace game {

namespace {

constexpr double kCelebrationSeconds = 2.0;

// Active from `layout` down to the object itself.
bool active_under(const engine::GameObject& object, const engine::GameObject& layout) {
    // Climbs from the object and stops at the layout, so the state of anything above the layout
    // plays no part. An object that is not under the layout gives false.
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        if (!o->active_self()) return false;
        if (o == &layout) return true;
    }
    return false;
}

}  // namespace

void MatchingGameManager::on_enable() {
    Activity::on_enable();
    GetGame();
    instruct(world(), "Tap a card to turn it over. Find the two cards that match.");
    sm = engine::Ref<SoundManager>(world().find_object_of_type<SoundManager>());
}

void MatchingGameManager::GetGame() {
    if (!engine::expect(!games.empty(), "MatchingGameManager has no card layouts")) return;
    gameIndex = world().random().range(0, static_cast<int>(games.size()));
    for (auto& g : games)
        if (engine::GameObject* o = g.get()) o->set_active(false);
    cardButtons.clear();
    // Read before the layout's own activation has reached its cards (this runs as the panel
    // wakes), so "active" is what the layout itself holds shown.
    if (engine::GameObject* shown = games[static_cast<std::size_t>(gameIndex)].get()) {
        shown->set_active(true);
        // The position in this list has to equal the card's `cardIndex`, because SelectCard looks
        // cards up here by the index given when the layout was built. Leaving out a button in the
        // middle would shift the ones after it.
        for (engine::Button* b : shown->get_components_in_children<engine::Button>(true))
            if (b->enabled() && active_under(b->game_object(), *shown)) cardButtons.emplace_back(b);
    } else {
        engine::programmer_error("MatchingGameManager: layout " + std::to_string(gameIndex) + " is missing");
    }
    matched = 0;
    currentCardNo = 0;
    currentCardIndex = 0;
}

void MatchingGameManager::SelectCard(int cardIndex) {
    CardScript* card = card_at(cardIndex);
    if (!card) {
        engine::programmer_error("MatchingGameManager: no card " + std::to_string(cardIndex) + " in the layout in play");
        return;
    }
    // Opening a first card is not recorded as a move; only the tap that completes a comparison is.
    if (currentCardNo == 0) {
        currentCardNo = card->CarNumber();
        currentCardIndex = card->CardIndex();
        toggle(currentCardIndex, true);
        play_flip();
        engine::log_info("FIRST CARD SELECTED");
        return;
    }
    // In the "Grid" layout, with pair numbers 1, 2, 3, 2, 3, 1, tapping card 0 and then card 1
    // compares 1 with 2: card 0 turns back and card 1 stays as the open one. Tapping card 3 next
    // finds 2 again and makes the pair.
    if (card->CarNumber() == currentCardNo) {
        ++matched;
        toggle(cardIndex, true);
        take_no_taps(currentCardIndex);
        take_no_taps(cardIndex);
        if (CardScript* first = card_at(currentCardIndex)) first->show_found();
        // The second card's face is still hidden at this moment. Its badge sits inside the face,
        // so it comes into view with the face at the middle of the flip.
        card->show_found();
        currentCardNo = 0;
        engine::log_info("MATCHED!");
        play_flip();
        record_move("flip", true);
        if (matched == kPairs) {
            start_sequence(CompleteSequence());
            if (engine::ParticleSystem* c = confetti.get()) c->play();
            if (SoundManager* s = sm.get()) s->winningSOUND_fun();
        }
        return;
    }
    // The earlier card has to be turned down before currentCardIndex is overwritten, or its index
    // would be lost.
    toggle(currentCardIndex, false);
    currentCardNo = card->CarNumber();
    currentCardIndex = card->CardIndex();
    toggle(currentCardIndex, true);
    if (SoundManager* s = sm.get()) s->incorrect_fun();
    engine::log_info("DID NOT MATCH!");
    record_move("flip", false);
}

engine::Sequence MatchingGameManager::CompleteSequence() {
    co_await engine::wait_seconds(kCelebrationSeconds);
    finish();
}

// Gives null for an index out of range or a button that no longer exists; the helpers below then
// do nothing, and SelectCard reports the missing card.
engine::Button* MatchingGameManager::button_at(int index) const {
    if (index < 0 || index >= static_cast<int>(cardButtons.size())) return nullptr;
    return cardButtons[static_cast<std::size_t>(index)].get();
}

CardScript* MatchingGameManager::card_at(int index) const {
    engine::Button* b = button_at(index);
    return b ? b->game_object().get_component<CardScript>() : nullptr;
}

void MatchingGameManager::toggle(int index, bool open) {
    if (engine::Button* b = button_at(index))
        if (auto* animator = b->game_object().get_component<engine::Animator>()) animator->set_bool("ToggleOpen", open);
}

void MatchingGameManager::take_no_taps(int index) {
    if (engine::Button* b = button_at(index)) b->interactable = false;
}

void MatchingGameManager::play_flip() {
    SoundManager* s = sm.get();
    auto* source = s ? s->game_object().get_component<engine::AudioSource>() : nullptr;
    if (source && cardFlipSound) source->play_one_shot(cardFlipSound);
}

}  // namespace game
