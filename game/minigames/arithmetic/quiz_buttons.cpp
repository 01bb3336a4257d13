/*
 * Reads and changes the answer buttons for the quizzes, and draws the wrong options. It keeps no
 * state: the caller passes in the buttons, the random source or the world each time. A bad index
 * becomes null in `at`, and the setters skip null buttons and missing components, so such a call
 * changes nothing on screen. The array that draw_wrong_options returns is what write_wrong_options
 * spreads over the buttons.
 */
#include "game/minigames/arithmetic/quiz_buttons.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/expect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"

namespace game::quiz {

engine::Button* at(const Buttons& buttons, int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        engine::programmer_error("quiz: no answer button " + std::to_string(index));
        return nullptr;
    }
    return buttons[static_cast<std::size_t>(index)].get();
}

void set_background(engine::Button* button, const engine::SpriteRef& sprite) {
    if (!button) return;
    if (auto* image = button->game_object().get_component<engine::Image>()) image->sprite = sprite;
}

void set_all_backgrounds(const Buttons& buttons, const engine::SpriteRef& sprite) {
    for (const auto& b : buttons) set_background(b.get(), sprite);
}

static engine::Text* label_of(const engine::Button* button) {
    return button ? button->game_object().get_component_in_children<engine::Text>(true) : nullptr;
}

void set_label(engine::Button* button, const std::string& text) { set_text(label_of(button), text); }

void set_text(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

std::string label(const engine::Button* button) {
    const engine::Text* t = label_of(button);
    return t ? t->text : std::string();
}

void set_interactable(const Buttons& buttons, bool interactable) {
    for (const auto& b : buttons)
        if (b) b->interactable = interactable;
}

void set_animation(engine::Button* button, const char* parameter, bool value) {
    if (!button) return;
    if (auto* animator = button->game_object().get_component<engine::Animator>()) animator->set_bool(parameter, value);
}

// One clash throws away the whole triple: with answer 5, a draw of 7, 5, 12 is refused and all
// three are drawn again. `upper` itself is never drawn, so 40 gives 1 to 39.
std::array<int, 3> draw_wrong_options(engine::Random& random, int answer, int upper) {
    for (;;) {
        const int x = random.range(1, upper);
        const int y = random.range(1, upper);
        const int z = random.range(1, upper);
        if (x != y && x != z && y != z && x != answer && y != answer && z != answer) return {x, y, z};
    }
}

// `next` moves on only when a button is written, so with the answer on button 1 the three options
// land on buttons 0, 2 and 3.
void write_wrong_options(const Buttons& buttons, int answer_button, const std::array<int, 3>& options) {
    std::size_t next = 0;
    for (int i = 0; i < 4 && next < options.size(); ++i)
        if (i != answer_button) set_label(at(buttons, i), std::to_string(options[next++]));
}

// The manager is looked up on each call, so no pointer to it can go stale between cues.
void play(engine::World& world, Cue cue) {
    SoundManager* sound = SoundManager::find(world);
    if (!sound) return;
    switch (cue) {
        case Cue::Right: sound->SOUND_fun(); break;
        case Cue::Wrong: sound->incorrect_fun(); break;
        case Cue::Won: sound->winningSOUND_fun(); break;
    }
}

void vibrate(engine::World& world) { world.service<engine::Platform>().vibrate(); }

}  // namespace game::quiz
