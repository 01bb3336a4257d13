/*
 * Creates objects in the world and returns a component of the new object, through which the caller
 * reaches the object itself. Both kinds get a RectTransform, and a canvas is created without a
 * parent.
 */
#include "engine/ui/ui_object.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* create_canvas(World& world, std::string name, int sort_order) {
    GameObject* o = world.create(std::move(name));
    o->add_component<RectTransform>();
    Canvas* c = o->add_component<Canvas>();
    c->sort_order = sort_order;
    return c;
}

RectTransform* create_ui_object(World& world, std::string name, GameObject* parent, glm::vec2 size,
                                glm::vec2 anchored_position) {
    GameObject* o = world.create(std::move(name), parent);
    RectTransform* rt = o->add_component<RectTransform>();
    rt->size_delta = size;
    rt->set_anchored_position(anchored_position);
    return rt;
}

}  // namespace engine
