/*
 * Runs the dial stage. on_enable draws a combination and writes it on the card, start gives it as
 * an instruction, and the trigger calls keep the number under the pointer in `currentNumber`. A
 * press reaches LockSelectedValue, which takes the number only if it is the next one due; the
 * third leads to EvaluateValue and, on a match, to a sequence that calls the manager a second
 * later. `addedNumbers` ties these together: it counts the accepted numbers and is the index of
 * the next.
 */
#include "game/minigames/lock/lock_system.h"

#include <string_view>

#include "engine/anim/tween_calls.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/accessible.h"
#include "engine/ui/text.h"
#include "game/activity/activity.h"
#include "game/core/praise.h"
#include "game/core/sound_manager.h"
#include "game/minigames/lock/combination_lock_manager.h"
#include "game/minigames/lock/lock_value.h"
#include "game/minigames/screen_confetti.h"

namespace game {

namespace {

constexpr const char* kValueTag = "Value";
constexpr double kSuccessSeconds = 1.0;
constexpr glm::vec4 kTargetColour{0.0f, 0.0f, 0.0f, 1.0f};

// "3 7 1" gives three parts. An empty string gives one empty part, so the result is never an empty
// vector.
std::vector<std::string> split_at_spaces(std::string_view s) {
    std::vector<std::string> parts(1);
    for (const char c : s) {
        if (c == ' ') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

void set_text(const LockSystem::TextRef& t, std::string s) {
    if (engine::Text* text = t.get()) text->text = std::move(s);
}

}  // namespace

void LockSystem::on_enable() {
    addedNumbers = 0;
    std::string target;
    if (!randomCombinations.empty())
        target = randomCombinations[static_cast<std::size_t>(
            world().random().range(0, static_cast<int>(randomCombinations.size())))];
    else
        engine::programmer_error("LockSystem has no combinations to choose from");
    set_text(targetCombinationText, target);
    set_text(playerCombinationText, "");
    // If the target is empty, its single part is "", which no press can match, as
    // LockSelectedValue turns away an empty number first.
    combinations = split_at_spaces(target);
    for (int i = 0; i < kNumbers; ++i)
        set_text(targetCombinationTexts[static_cast<std::size_t>(i)],
                 static_cast<std::size_t>(i) < combinations.size() ? combinations[static_cast<std::size_t>(i)] : "");
    ResetPlayerCombination();
}

void LockSystem::start() {
    sound = engine::Ref<SoundManager>(world().find_object_of_type<SoundManager>());
    // The code as its numbers show on the lock, one by one.
    std::string code;
    // Reads the texts that on_enable wrote, so that has to run first. "3 7 1" becomes "3, then 7,
    // then 1".
    for (const TextRef& t : targetCombinationTexts)
        if (const engine::Text* shown = t.get(); shown && !shown->text.empty())
            code += (code.empty() ? "" : ", then ") + shown->text;
    if (!code.empty()) instruct(world(), "Turn the dial to " + code + ". Press the button at each number.");
}

// Leaves the combination itself alone, so after a failed check the same numbers are due again.
void LockSystem::ResetPlayerCombination() {
    for (int i = 0; i < kNumbers; ++i) {
        if (engine::Text* t = targetCombinationTexts[static_cast<std::size_t>(i)].get()) t->colour = kTargetColour;
        set_text(playerCombinationTexts[static_cast<std::size_t>(i)], "");
        show_accepted(i, false);
    }
    set_text(playerCombinationText, "");
    addedNumbers = 0;
}

void LockSystem::LockSelectedValue() {
    // Also turns presses away while the success sequence waits, so it cannot be started twice.
    if (addedNumbers >= kNumbers) return;
    const engine::Text* shown = currentNumber.get();
    if (!shown || shown->text.empty() || shown->text == kWrong) return;
    const std::string number = shown->text;
    const auto i = static_cast<std::size_t>(addedNumbers);
    const bool due = i < combinations.size() && number == combinations[i];
    Activity::record_move(world(), "LockSystem", "number", due);
    // A number out of turn is recorded as a miss but undoes nothing: with the 3 of "3 7 1"
    // accepted, pressing 1 leaves the 3 in place.
    if (!due) return;

    if (engine::Text* player = playerCombinationText.get()) {
        // One space between numbers, as in the target, because the check compares whole strings.
        if (!player->text.empty()) player->text += ' ';
        player->text += number;
    }
    if (engine::Text* t = targetCombinationTexts[i].get()) t->colour = completedColor;
    set_text(playerCombinationTexts[i], number);
    show_accepted(addedNumbers, true);
    ++addedNumbers;
    if (SoundManager* s = sound.get()) s->SOUND_fun();
    if (addedNumbers == kNumbers) EvaluateValue();
}

void LockSystem::EvaluateValue() {
    const engine::Text* player = playerCombinationText.get();
    const engine::Text* target = targetCombinationText.get();
    if (player && target && player->text == target->text) {
        start_sequence(SuccessSequence());
        return;
    }
    engine::log_info("Wrong Value");
    // LockSelectedValue ignores kWrong, so presses do nothing until a mark enters or leaves the
    // window.
    set_text(currentNumber, kWrong);
    ResetPlayerCombination();
}

engine::Sequence LockSystem::SuccessSequence() {
    engine::Ref<CombinationLockManager> manager(game_object().get_component_in_parent<CombinationLockManager>());
    if (CombinationLockManager* m = manager.get())
        if (ScreenConfetti* c = m->confetti.get()) c->play();
    co_await engine::wait_seconds(kSuccessSeconds);
    // Looked up again because the manager may have been destroyed during the wait.
    if (CombinationLockManager* m = manager.get()) m->CombinationLockSuccess();
    engine::log_info("Correct Value");
}

void LockSystem::on_trigger_enter(engine::Collider& other) {
    engine::log_info("Trigger Entered!");
    if (!other.game_object().compare_tag(kValueTag)) return;
    const LockValue* mark = other.game_object().get_component<LockValue>();
    set_text(currentNumber, mark ? mark->value : "");
    if (SoundManager* s = sound.get()) s->buttonplay_fun();
}

// Clears the number whichever mark set it, relying on one mark at a time being in the window: a
// mark reaches about 10 degrees to either side, and they stand 36 apart.
void LockSystem::on_trigger_exit(engine::Collider& other) {
    if (other.game_object().compare_tag(kValueTag)) set_text(currentNumber, "");
}

void LockSystem::on_collision_enter(const engine::Collision&) { engine::log_info("Collided"); }

void LockSystem::show_accepted(int index, bool accepted) {
    const auto i = static_cast<std::size_t>(index);
    if (engine::GameObject* tick = completedTicks[i].get()) tick->set_active(accepted);
    engine::Text* t = targetCombinationTexts[i].get();
    if (!t) return;
    if (auto* a = t->game_object().get_component<engine::Accessible>()) a->selected = accepted;
    if (!accepted) return;
    // The number's box pops once.
    if (engine::GameObject* box = t->game_object().parent()) {
        engine::TweenHandle pop = engine::tween_scale(*box, glm::vec3(1.2f, 1.2f, 1.0f), 0.15f);
        if (engine::Tween* tween = pop.get()) {
            // Two yoyo loops take the box to 1.2 and back; a single one would leave it enlarged.
            tween->loops = 2;
            tween->loop_type = engine::LoopType::Yoyo;
        }
    }
}

}  // namespace game
