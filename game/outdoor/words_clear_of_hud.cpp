/*
 * Late in the frame this projects the corners of the words' box through the main camera and shows
 * the words only if every corner lands in the clear band.
 */
#include "game/outdoor/words_clear_of_hud.h"

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"

namespace game {

void WordsClearOfHud::late_update() {
    engine::GameObject* w = words.get();
    if (!w) return;
    const bool clear = in_the_clear(*w);
    if (clear != w->active_self()) w->set_active(clear);
}

bool WordsClearOfHud::in_the_clear(const engine::GameObject& w) const {
    const engine::Camera* camera = engine::Camera::main(world());
    const auto* seen = w.get_component<engine::Accessible>();
    // With no camera or no box to measure, the words are hidden.
    if (!camera || !seen) return false;
    const glm::vec2 screen = world().service<engine::Screen>().size;
    const engine::Accessible::Box box = seen->seen_box();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) {
            const glm::vec3 corner = w.transform().transform_point(box.center + box.size * glm::vec3(x, y, 0.0f));
            const glm::vec3 p = camera->world_to_screen(corner, screen);
            // Screen y runs down from the top: on a 1280 by 720 picture a corner must lie within y
            // 136.8 to 720 and x 204.8 to 1075.2.
            if (p.z <= 0.0f || p.y < kClearTop * screen.y || p.y > screen.y) return false;
            if (p.x < kClearSide * screen.x || p.x > (1.0f - kClearSide) * screen.x) return false;
        }
    return true;
}

}  // namespace game
