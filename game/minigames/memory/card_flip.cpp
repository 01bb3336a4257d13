#include "game/minigames/memory/card_flip.h"

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/minigames/memory/card_script.h"

namespace game {

namespace {

// Slightly taller while edge-on, as a card lifted off the table to be turned.
constexpr glm::vec3 kFlat{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 kEdgeOn{0.0f, 1.06f, 1.0f};

// The face's words are laid out in the card's width: they show only while the card is nearly
// flat, so a narrow card never shows them broken over several lines.
constexpr float kWordsShownFrom = 0.8f;  // of the card's width
constexpr glm::vec3 kHidden{0.0f, 0.0f, 1.0f};
constexpr float kStep = 0.001f;

engine::AnimationClip resting(const char* name, const std::string& words, bool words_shown) {
    engine::AnimationClip clip(name, 0.05f);
    clip.scale("", {{0.0f, kFlat}});
    clip.scale(words, {{0.0f, words_shown ? kFlat : kHidden}});
    return clip;
}

engine::AnimationClip turning(const char* name, const std::string& words, bool opening, engine::Ref<CardScript> card,
                              void (CardScript::*at_middle)()) {
    const float half = 0.5f * kFlipSeconds;
    engine::AnimationClip clip(name, kFlipSeconds);
    clip.scale("", {{0.0f, kFlat}, {half, kEdgeOn}, {kFlipSeconds, kFlat}});
    if (opening) {
        const float from = half + kWordsShownFrom * half;
        clip.scale(words, {{0.0f, kHidden}, {from, kHidden}, {from + kStep, kFlat}});
    } else {
        const float until = (1.0f - kWordsShownFrom) * half;
        clip.scale(words, {{0.0f, kFlat}, {until, kFlat}, {until + kStep, kHidden}});
    }
    clip.event(half, [card, at_middle] {
        if (CardScript* c = card.get()) (c->*at_middle)();
    });
    return clip;
}

}  // namespace

engine::Animator* add_card_flip(CardScript& card, const std::string& words) {
    auto* animator = card.game_object().add_component<engine::Animator>();
    const engine::Ref<CardScript> ref(&card);
    animator->add_bool("ToggleOpen", false);
    animator->add_state("Closed", resting("CardClosed", words, false));
    animator->add_state("Opening", turning("CardOpening", words, true, ref, &CardScript::ActivateContent));
    animator->add_state("Open", resting("CardOpen", words, true));
    animator->add_state("Closing", turning("CardClosing", words, false, ref, &CardScript::DeactivateContent));
    animator->add_transition("Closed", "Opening", {{"ToggleOpen", true}});
    animator->add_transition("Opening", "Open", {}, 1.0f);
    animator->add_transition("Open", "Closing", {{"ToggleOpen", false}});
    animator->add_transition("Closing", "Closed", {}, 1.0f);
    return animator;
}

}  // namespace game
