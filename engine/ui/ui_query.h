#pragma once
// Walks of the screen UI in draw order, for the renderer, the event system and the autopilot.
// Draw order: enabled root canvases by sort order (ties in hierarchy order), then each canvas's
// active objects depth first, parents before children, later siblings on top.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class World;

std::vector<Canvas*> canvases_in_draw_order(World& world);

// Every active object under the canvases, in draw order, with its groups' combined state. Brings
// each RectTransform up to date on the way down.
void for_each_ui_object_in_draw_order(World& world,
                                      const std::function<void(GameObject&, Canvas&, const CanvasGroup::State&)>& fn);

struct GraphicDraw {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    Rect screen_rect;   // pixels, origin top-left: the bounding box of `frame`
    ScreenFrame frame;  // the rect as its Transform turns it
    float alpha = 1.0f; // the groups' fade, to multiply with the graphic's own colour
};
// Enabled graphics on active objects, bottom first.
void for_each_graphic_in_draw_order(World& world, const std::function<void(const GraphicDraw&)>& fn);

// Syncs every UI object's layout and Transform (the event system does this twice a frame).
void sync_ui_layout(World& world);

// Objects whose graphic takes hits at this screen point, top-most first. A graphic takes hits when
// it is enabled, its raycast_target is set, no group above blocks raycasts off and its rect holds
// the point.
std::vector<GameObject*> raycast_all(World& world, glm::vec2 screen_point);
GameObject* raycast_top(World& world, glm::vec2 screen_point);

struct ButtonOnScreen {
    Ref<Button> button;
    std::string label;  // the first active Text in the button's subtree, or empty
    Rect screen_rect;
    glm::vec2 center{0.0f};
    bool reachable = false;  // a tap at the centre would reach this button (nothing covers it)
};
// Active, enabled, interactable buttons at least partly on screen and not faded out, in draw order.
std::vector<ButtonOnScreen> find_buttons(World& world);

}  // namespace engine
