#include "game/minigames/words/draging_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/ui_query.h"
#include "game/minigames/words/slots.h"

namespace game {

void DragingScript::on_begin_drag(const engine::PointerEvent&) {
    objectDrag = engine::Ref<engine::GameObject>(&game_object());
    startPosition = transform().position();
    startparent = engine::Ref<engine::GameObject>(game_object().parent());
    take_hits(false);
    // Drawn over the other words of its row while it moves.
    game_object().set_as_last_sibling();
    if (engine::BoxCollider2D* a = area.get()) a->set_enabled(true);
}

void DragingScript::on_drag(const engine::PointerEvent& e) {
    transform().set_position(glm::vec3(e.position, 0.0f));
    // The word takes no hits now, so what lies under the pointer is what the drop would reach.
    engine::GameObject* target = engine::handler_object<engine::DropHandler>(engine::raycast_top(world(), e.position));
    light(target ? target->get_component<slots>() : nullptr);
}

// Only the position is restored, since dragging itself changes no parent.
void DragingScript::on_end_drag(const engine::PointerEvent&) {
    objectDrag.reset();
    take_hits(true);
    if (engine::BoxCollider2D* a = area.get()) a->set_enabled(false);
    light(nullptr);
    transform().set_position(startPosition);
}

void DragingScript::on_trigger_enter_2d(engine::Collider2D& other) {
    if (other.game_object().tag() == game_object().tag()) return;
    // Still held, it keeps taking no hits until the drag ends: drawn over the slots, it would
    // otherwise take the release itself, and a drop on its own slot would be lost.
    light(nullptr);
    transform().set_position(startPosition);
    game_object().set_parent(startparent.get(), true);
    world().service<engine::Platform>().vibrate();
    engine::log_info(" war");
}

// An accepted word gets no drag end, so its area and the lit slot are switched off here.
void DragingScript::on_disable() {
    if (engine::BoxCollider2D* a = area.get()) a->set_enabled(false);
    light(nullptr);
}

void DragingScript::take_hits(bool take) {
    if (engine::CanvasGroup* g = hits.get()) g->blocks_raycasts = take;
}

// At most one slot is lit through lit_: the old one goes dark before the new one lights, an
// unchanged slot returns early, and null only clears.
void DragingScript::light(slots* slot) {
    if (lit_.get() == slot) return;
    if (slots* old = lit_.get()) old->set_lit(false);
    lit_ = engine::Ref<slots>(slot);
    if (slot) slot->set_lit(true);
}

}  // namespace game
