/*
 * Judges words dropped on a slot and keeps the shown panel's count of words left. A refused word
 * changes neither the count nor its parent. An accepted word becomes the slot's child, and that
 * alone marks the slot as full. The slot that takes the count from 1 to 0 waits in `w8`, then has
 * `MANAGER` move on.
 */
#include "game/minigames/words/slots.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "game/activity/activity.h"
#include "game/core/sound_manager.h"
#include "game/minigames/classroom_cross.h"
#include "game/minigames/words/draging_script.h"
#include "game/minigames/words/manager.h"

namespace game {
namespace {

// The panel's last word in place: the finished sentence is seen this long before the next panel.
constexpr double kSentenceDoneSeconds = 1.0;

}  // namespace

// Any first child counts as the word, so nothing else may be parented to the slot.
engine::GameObject* slots::items() const {
    return game_object().child_count() > 0 ? game_object().child(0) : nullptr;
}

void slots::on_drop(const engine::PointerEvent& e) {
    // An accepted word stays in `objectDrag` until the next drag begins, so the event's own object
    // is compared too.
    engine::GameObject* word = DragingScript::objectDrag.get();
    // Only the word being dragged now is judged here.
    if (!word || e.dragged.get() != word) return;
    SoundManager* sound = world().find_object_of_type<SoundManager>();
    MANAGER* manager = world().find_object_of_type<MANAGER>();
    if (items()) return;
    if (game_object().tag() != word->tag()) {
        if (SoundManager* named = SoundManager::find(world())) named->incorrect_fun();
        show_classroom_cross(world(), true);
        ++crosses_;
        start_sequence(hide_cross());
        world().service<engine::Platform>().vibrate();
        engine::log_info("check 3");
        Activity::record_move(world(), "slots", "drop", false);
        return;
    }
    if (sound) sound->SOUND_fun();
    // `v` is the count before this word: with three words the drops read 3, 2 and 1, and the last
    // starts `w8`. Without a `MANAGER` it is 0, so the word is placed but no panel ends.
    const int v = manager ? manager->value : 0;
    if (manager) manager->value = v - 1;
    if (v == 1 && AA) {
        start_sequence(w8());
        world().service<engine::Platform>().vibrate();
        engine::log_info("check 1");
    }
    if (auto* drag = word->get_component<DragingScript>()) drag->set_enabled(false);
    word->set_parent(&game_object(), true);
    // Zero means the slot's own origin only once the slot is the parent.
    word->transform().set_local_position(glm::vec3(0.0f));
    engine::log_info("check 2");
    if (engine::GameObject* t = trace.get()) t->set_active(false);
    if (engine::Accessible* a = mark.get()) a->selected = true;
    // Comes after the drag script is disabled, since its `on_disable` puts out the light and would
    // restore `rest_colour`.
    if (engine::Image* f = face.get()) f->colour = filled_colour;
    Activity::record_move(world(), "slots", "drop", true);
}

engine::Sequence slots::w8() {
    co_await engine::wait_seconds(kSentenceDoneSeconds);
    AA = false;
    if (MANAGER* manager = world().find_object_of_type<MANAGER>()) manager->W8_NXT_PANEL();
    engine::log_info("wait");
}

engine::Sequence slots::hide_cross() {
    co_await engine::wait_seconds(kCrossSeconds);
    --crosses_;
    show_classroom_cross(world(), false);
}

void slots::on_disable() {
    // At zero this slot has no cross waiting, so one raised by another slot is left alone.
    if (crosses_ > 0) show_classroom_cross(world(), false);
    crosses_ = 0;
}

void slots::set_lit(bool lit) {
    engine::Image* f = face.get();
    if (!f || items()) return;
    f->colour = lit ? lit_colour : rest_colour;
}

}  // namespace game
