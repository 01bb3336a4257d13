/*
 * Folds the enabled groups from an object up to its root into one state.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/screen_tree.h"

namespace engine {

CanvasGroup::State CanvasGroup::effective(const GameObject& object) {
    // Starts at alpha 1 with both flags true, so an object without groups is unaffected; two
    // nested alphas of 0.5 give 0.25.
    State s;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->get_components<CanvasGroup>())
            if (g->enabled()) s = s.with(*g);
    return s;
}

void CanvasGroup::on_enable() { world().service<ScreenTree>().add_group(*this); }

void CanvasGroup::on_disable() {
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

}  // namespace engine
