#include "game/school/school_scene_classroom.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/day_ids.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"

namespace game::school_scene {

namespace kit = scene_kit;

Classroom build_classroom(engine::World& world, const Catalogue& catalogue, engine::GameObject* canteen_destination) {
    Classroom out;
    engine::Canvas* canvas = engine::create_canvas(world, "ClassroomCanvas", 5);
    // The board keeps its place on a screen of any shape, as the classroom camera frames the
    // board by its height: a wider screen adds room at the sides, a squarer one above and below.
    canvas->expand = true;
    out.canvas = &canvas->game_object();
    // Where the board is on screen when a classroom move ends.
    engine::RectTransform* panel =
        kit::ui_rect(world, "POSPANEL", out.canvas, glm::vec2(0.5f), {0.0f, -20.0f}, {1040.0f, 600.0f});
    out.panel = &panel->game_object();

    out.cross = kit::ui_image(world, "Cross", out.canvas, glm::vec2(0.5f), {}, {260.0f, 260.0f}, colour::white);
    out.cross->sprite = engine::named_sprite("emoji:❌");
    out.cross->preserve_aspect = true;
    out.cross->raycast_target = false;
    ui_kit::mark(out.cross->game_object(), engine::ScreenRole::Image, "cross");
    out.cross->game_object().set_active(false);

    if (const ErrandEntry* canteen = catalogue.errand(task::Canteen); canteen && canteen->panel) {
        out.food = canteen->panel(world, out.canvas, canteen_destination);
        if (out.food) out.food->set_active(false);
    }
    return out;
}

}  // namespace game::school_scene
