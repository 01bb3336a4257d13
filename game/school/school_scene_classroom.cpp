#include "game/school/school_scene_classroom.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"
#include "game/outdoor/food_panel.h"
#include "game/school/school_scene_kit.h"

namespace game::school_scene {

namespace kit = scene_kit;

Classroom build_classroom(engine::World& world, engine::GameObject* canteen_destination) {
    Classroom out;
    engine::Canvas* canvas = engine::create_canvas(world, "ClassroomCanvas", 5);
    out.canvas = &canvas->game_object();
    // Where the board is on screen when a classroom move ends.
    engine::RectTransform* panel =
        kit::ui_rect(world, "POSPANEL", out.canvas, glm::vec2(0.5f), {0.0f, -20.0f}, {1040.0f, 600.0f});
    out.panel = &panel->game_object();

    out.cross = kit::ui_image(world, "Cross", out.canvas, glm::vec2(0.5f), {}, {260.0f, 260.0f}, kit::colour::white);
    out.cross->sprite = engine::named_sprite("emoji:❌");
    out.cross->preserve_aspect = true;
    out.cross->raycast_target = false;
    out.cross->game_object().set_active(false);

    out.food = build_food_panel(world, out.canvas, canteen_destination);
    if (out.food) out.food->set_active(false);
    return out;
}

std::vector<engine::Prefab> lesson_templates() {
    std::vector<engine::Prefab> t(kLessonTemplateCount);
    t[0] = make_addition_panel();
    t[1] = make_subtraction_panel();
    t[2] = make_multiplication_panel();
    return t;
}

}  // namespace game::school_scene
