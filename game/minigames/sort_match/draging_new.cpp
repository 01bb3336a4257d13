/*
 * Moves a piece with the pointer and keeps one slot at most lit beneath it. Drag begin records
 * where the piece came from, each drag step passes the slot under the pointer to light(), and drag
 * end compares parents to decide whether the piece goes home.
 */
#include "game/minigames/sort_match/draging_new.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/ui_query.h"
#include "game/minigames/sort_match/slots2.h"

namespace game {

void DRagingNEW::on_begin_drag(const engine::PointerEvent&) {
    itemBeingDragged = &game_object();
    startPosition = transform().position();
    start_local_ = transform().local_position();
    startParent = game_object().parent();
    set_takes_hits(false);
}

void DRagingNEW::on_drag(const engine::PointerEvent& e) {
    transform().set_position(glm::vec3(e.position, 0.0f));
    // The piece itself is out of the raycast since on_begin_drag(); otherwise it would be the top
    // hit and hide the slot.
    engine::GameObject* under =
        engine::handler_object<engine::DropHandler>(engine::raycast_top(world(), e.position));
    light(under ? under->get_component<slots2>() : nullptr);
}

void DRagingNEW::on_end_drag(const engine::PointerEvent&) {
    itemBeingDragged.reset();
    set_takes_hits(true);
    light(nullptr);
    if (game_object().parent() == startParent.get()) transform().set_local_position(start_local_);
}

// A slot that accepts the piece disables it mid-drag: its light goes with it.
void DRagingNEW::on_disable() { light(nullptr); }

void DRagingNEW::set_takes_hits(bool takes) {
    engine::CanvasGroup* group = game_object().get_component<engine::CanvasGroup>();
    if (!group) group = game_object().add_component<engine::CanvasGroup>();
    group->blocks_raycasts = takes;
}

void DRagingNEW::light(slots2* slot) {
    // Staying over one slot changes nothing, so its colour is set only on entering and leaving.
    if (lit_.get() == slot) return;
    if (slots2* old = lit_.get()) old->set_lit(false);
    lit_ = slot;
    if (slot) slot->set_lit(true);
}

}  // namespace game
