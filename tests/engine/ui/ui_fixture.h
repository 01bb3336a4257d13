#pragma once
// A 1280x720 screen with one canvas at scale 1, and helpers to put elements on it and drive the pointer.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "tests/support/test_world.h"

namespace uitest {

struct UiFixture {
    test::TestWorld w;
    engine::Canvas* canvas;

    UiFixture() {
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        canvas = engine::create_canvas(w.world(), "Canvas");
    }

    // An image element whose centre is at `screen_center` (canvas units equal pixels here).
    engine::GameObject* image(const std::string& name, glm::vec2 screen_center, glm::vec2 size = {100, 100},
                              engine::GameObject* parent = nullptr) {
        engine::RectTransform* rt =
            engine::create_ui_object(w.world(), name, parent ? parent : &canvas->game_object(), size);
        rt->game_object().add_component<engine::Image>();
        rt->set_screen_position(screen_center);
        return &rt->game_object();
    }

    engine::Input& input() { return w->service<engine::Input>(); }
    void press(glm::vec2 p) { input().feed_pointer_press(p); w.frame(); }
    void move(glm::vec2 p) { input().feed_pointer_move(p); w.frame(); }
    void release(glm::vec2 p) { input().feed_pointer_release(p); w.frame(); }
    void tap(glm::vec2 p) { press(p); release(p); }
};

}  // namespace uitest
