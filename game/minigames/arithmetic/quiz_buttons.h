#pragma once
// What the three arithmetic quizzes share: the four answer buttons (background image, label,
// animator) and the draw of the three wrong options.
#include <array>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/sprite.h"

namespace engine {
class Button;
class Text;
class World;
}  // namespace engine

namespace game::quiz {

using Buttons = std::vector<engine::Ref<engine::Button>>;

// The image on the button's own object.
void set_background(engine::Button* button, const engine::SpriteRef& sprite);
void set_all_backgrounds(const Buttons& buttons, const engine::SpriteRef& sprite);
// The first text label among the button's children (inactive ones included).
void set_label(engine::Button* button, const std::string& text);
std::string label(const engine::Button* button);
// A label's text (null-safe).
void set_text(engine::Text* label, std::string text);
void set_interactable(const Buttons& buttons, bool interactable);
// On the button's animator; a button without one is left alone.
void set_animation(engine::Button* button, const char* parameter, bool value);

// Three numbers drawn from [1, upper) until they differ from each other and from `answer`.
// The caller guarantees the range holds at least three numbers besides the answer.
std::array<int, 3> draw_wrong_options(engine::Random& random, int answer, int upper);
// Writes the options, in order, on the buttons other than `answer_button`, in ascending order.
void write_wrong_options(const Buttons& buttons, int answer_button, const std::array<int, 3>& options);

// Button `index`; an index past the four buttons is a programmer error.
engine::Button* at(const Buttons& buttons, int index);

// Plays a cue of the SoundManager on the object named "SoundManager", looked up now; none, no sound.
enum class Cue { Right, Wrong, Won };
void play(engine::World& world, Cue cue);
// Vibrates the device once.
void vibrate(engine::World& world);

}  // namespace game::quiz
