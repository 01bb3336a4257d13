#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

CanvasGroup::State CanvasGroup::effective(const GameObject& object) {
    State s;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->get_components<CanvasGroup>())
            if (g->enabled()) s = s.with(*g);
    return s;
}

}  // namespace engine
