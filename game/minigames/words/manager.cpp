/*
 * Runs a game of word arranging as two exercises, each a panel that is switched on, announced and
 * switched off again. `start` draws the order, then `MAIN` shows the panel that `NXT` selects. The
 * slots count `value` down and call `W8_NXT_PANEL` after the last word, which leads back to `MAIN`
 * or ends the game.
 */
#include "game/minigames/words/manager.h"

#include <string>

#include "engine/core/expect.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "game/core/praise.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {

constexpr int kPanelsDrawnFrom = 8;  // the draws cover the first eight panels
constexpr int kExercisesPerGame = 2;

bool pairwise_different(const std::array<int, 5>& a) {
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = i + 1; j < a.size(); ++j)
            if (a[i] == a[j]) return false;
    return true;
}

// The sentence to build, as the slots' marks name their words, in order.
void add_slot_words(const engine::GameObject& o, std::string& out) {
    if (const auto* mark = o.get_component<engine::Accessible>(); mark && mark->tag == "slot") {
        if (!out.empty()) out += ' ';
        out += mark->label;
    }
    // Depth first in child order, so the slots' order in the hierarchy decides the word order of
    // the sentence.
    for (int i = 0; i < o.child_count(); ++i) add_slot_words(*o.child(i), out);
}

}  // namespace

void MANAGER::start() {
    // The draws reach index 7 whatever the list's size, hence the check before them.
    engine::expect(geometric_PANEL.size() >= kPanelsDrawnFrom,
                   "MANAGER needs at least 8 exercise panels, has " + std::to_string(geometric_PANEL.size()));
    panel_on = 0;
    fun();
    MAIN();
}

void MANAGER::fun() {
    engine::Random& random = world().random();
    // One repeat discards all five draws; about one round in five passes (6720 of 32768).
    do {
        for (int& i : array) i = random.range(0, kPanelsDrawnFrom);
    } while (!pairwise_different(array));
}

void MANAGER::MAIN() {
    panel_on = array[static_cast<std::size_t>(NXT - 1)];
    const auto i = static_cast<std::size_t>(panel_on);
    if (i >= geometric_PANEL.size() || !geometric_PANEL[i]) {
        engine::programmer_error("MANAGER: exercise panel " + std::to_string(panel_on) + " is missing");
        return;
    }
    geometric_PANEL[i]->set_active(true);
    std::string sentence;
    add_slot_words(*geometric_PANEL[i], sentence);
    instruct(world(), (NXT == 1 ? "Drag the words to make the sentence: " : "Now make: ") + sentence + ".");
}

void MANAGER::W8_NXT_PANEL() {
    if (SoundManager* sound = SoundManager::find(world())) sound->winningSOUND_fun();
    ++NXT;
    // `panel_on` still names the finished panel; `MAIN` overwrites it, so hiding comes first.
    const auto i = static_cast<std::size_t>(panel_on);
    if (i < geometric_PANEL.size())
        if (engine::GameObject* shown = geometric_PANEL[i].get()) shown->set_active(false);
    // `NXT` 2 shows `array[1]`; 3 ends the game.
    if (NXT != kExercisesPerGame + 1) {
        MAIN();
        return;
    }
    NXT = 1;
    finish();
}

}  // namespace game
