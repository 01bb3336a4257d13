/*
 * Judges a piece dropped on a slot by comparing its tag with that of the slot's first child.
 * on_drop() leads to accept() or refuse(), and then report() passes the verdict to the game above.
 * A refusal raises the classroom cross and starts Deactive() to lower it, with crosses_ counting
 * the waits still pending so that on_disable() knows whether one is left to hide.
 */
#include "game/minigames/sort_match/slots2.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "game/core/sound_manager.h"
#include "game/minigames/classroom_cross.h"
#include "game/minigames/sort_match/draging_new.h"
#include "game/minigames/sort_match/sort_match_game.h"

namespace game {

void slots2::on_drop(const engine::PointerEvent&) {
    engine::GameObject* piece = DRagingNEW::itemBeingDragged.get();
    if (!piece) return;
    set_lit(false);
    engine::GameObject* held = item();
    if (!held || held->tag() != piece->tag()) {
        refuse();
        report(false);
    } else {
        accept(*piece);
        report(true);
    }
}

void slots2::refuse() {
    show_classroom_cross(world(), true);
    ++crosses_;
    start_sequence(Deactive());
    if (SoundManager* sound = world().find_object_of_type<SoundManager>()) sound->incorrect_fun();
    world().service<engine::Platform>().vibrate();
}

void slots2::accept(engine::GameObject& piece) {
    // Taken before the piece becomes a child, so the object destroyed below is certain to be the
    // old picture and not the new piece.
    engine::GameObject* picture = item();
    if (SoundManager* sound = world().find_object_of_type<SoundManager>()) sound->SOUND_fun();
    piece.set_parent(&game_object(), true);
    if (auto* drag = piece.get_component<DRagingNEW>()) drag->set_enabled(false);
    // The placed piece stops being an accessible item of its own; the slot's mark carries the
    // match as selected.
    if (auto* mark = piece.get_component<engine::Accessible>()) mark->enabled = false;
    world().destroy(picture);
    if (auto* mark = game_object().get_component<engine::Accessible>()) mark->selected = true;
}

void slots2::report(bool ok) {
    if (SortMatchGame* game = game_object().get_component_in_parent<SortMatchGame>()) game->judged_drop(ok);
}

engine::Sequence slots2::Deactive() {
    co_await engine::wait_seconds(kCrossSeconds);
    --crosses_;
    show_classroom_cross(world(), false);
}

void slots2::set_lit(bool on) {
    lit_ = on;
    if (auto* face = game_object().get_component<engine::Image>()) face->colour = on ? lit : idle;
}

void slots2::on_disable() {
    // Without a pending wait of its own, the slot makes no call to hide the cross.
    if (crosses_ > 0) show_classroom_cross(world(), false);
    crosses_ = 0;
    set_lit(false);
}

}  // namespace game
