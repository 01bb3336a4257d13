/*
 * Answers questions about the screen UI by walking it in draw order. The recursive walk does the
 * shared work: it skips inactive branches, combines the canvas groups and syncs each rect before
 * its visitor runs. Drawing, layout sync, hit tests and the button search are visitors on that
 * walk, so they agree on order and visibility.
 */
#include "engine/ui/ui_query.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

using ObjectVisitor = std::function<void(GameObject&, Canvas&, const CanvasGroup::State&)>;

// The state is passed by value, so a group affects its own object and the subtree below it but not
// its siblings. An inactive or destroyed object ends the walk for its whole subtree.
void walk(GameObject& o, Canvas& canvas, CanvasGroup::State state, const ObjectVisitor& fn) {
    if (o.destroyed() || !o.active_in_hierarchy()) return;
    // One pass over the components for the groups (in order) and the first RectTransform.
    const RectTransform* rt = nullptr;
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        if (const CanvasGroup* g = component_cast<CanvasGroup>(c.get())) {
            if (g->enabled()) state = state.with(*g);
        } else if (!rt) {
            rt = component_cast<RectTransform>(c.get());
        }
    }
    // Done before the visitor and before the children, so visitors read a current rect and
    // children are synced after their parent.
    if (rt) rt->sync(true);
    fn(o, canvas, state);
    for (int i = 0; i < o.child_count(); ++i) walk(*o.child(i), canvas, state, fn);
}

}  // namespace

std::vector<Canvas*> canvases_in_draw_order(World& world) {
    if (const CanvasList* list = world.find_service<CanvasList>()) return list->roots_in_draw_order();
    return {};
}

void for_each_ui_object_in_draw_order(World& world, const ObjectVisitor& fn) {
    for (Canvas* c : canvases_in_draw_order(world)) {
        // The canvas's own groups count, but those above it (outside the UI) do not.
        walk(c->game_object(), *c, CanvasGroup::State{}, fn);
    }
}

void for_each_graphic_in_draw_order(World& world, const std::function<void(const GraphicDraw&)>& fn) {
    for_each_ui_object_in_draw_order(world, [&](GameObject& o, Canvas& canvas, const CanvasGroup::State& s) {
        const RectTransform* rt = o.get_component<RectTransform>();
        if (!rt) return;
        const auto graphics = o.get_components<Graphic>();
        if (graphics.empty()) return;
        // Worked out once and shared by the object's graphics, after the early returns so that
        // objects with nothing to draw cost less.
        const ScreenFrame frame = rt->screen_frame();
        const Rect box = frame.bounds();
        for (const Graphic* g : graphics)
            if (g->enabled()) fn(GraphicDraw{g, &canvas, box, frame, s.alpha});
    });
}

void sync_ui_layout(World& world) {
    // The visitor is empty because the walk itself does the syncing.
    for_each_ui_object_in_draw_order(world, [](GameObject&, Canvas&, const CanvasGroup::State&) {});
}

std::vector<GameObject*> raycast_all(World& world, glm::vec2 screen_point) {
    std::vector<GameObject*> hits;
    for_each_ui_object_in_draw_order(world, [&](GameObject& o, Canvas&, const CanvasGroup::State& s) {
        // Leaves out this object alone; the walk still goes on to its children, which are judged
        // by their own combined state.
        if (!s.blocks_raycasts) return;
        const RectTransform* rt = o.get_component<RectTransform>();
        if (!rt) return;
        const auto graphics = o.get_components<Graphic>();
        // One graphic that takes hits is enough, and an object with several is still listed once.
        const bool targeted = std::any_of(graphics.begin(), graphics.end(),
                                          [](const Graphic* g) { return g->enabled() && g->raycast_target; });
        if (targeted && rt->contains_screen_point(screen_point)) hits.push_back(&o);
    });
    // Collected bottom first, as drawn; reversed so that the front entry is the top-most hit.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* raycast_top(World& world, glm::vec2 screen_point) {
    const auto hits = raycast_all(world, screen_point);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<ButtonOnScreen> find_buttons(World& world) {
    std::vector<ButtonOnScreen> out;
    const glm::vec2 screen = world.service<Screen>().size;
    const Rect screen_rect{glm::vec2(0.0f), screen};
    for_each_ui_object_in_draw_order(world, [&](GameObject& o, Canvas&, const CanvasGroup::State& s) {
        if (s.alpha <= 0.0f || !s.interactable) return;
        const RectTransform* rt = o.get_component<RectTransform>();
        if (!rt) return;
        for (Button* b : o.get_components<Button>()) {
            if (!b->is_active_and_enabled() || !b->interactable) continue;
            const Rect r = rt->screen_rect();
            // Keeps buttons that are partly off screen, whose centre may then lie outside it.
            if (r.size.x <= 0.0f || r.size.y <= 0.0f || !r.overlaps(screen_rect)) continue;
            ButtonOnScreen info;
            info.button = b;
            if (const Text* t = o.get_component_in_children<Text>()) info.label = t->text;
            info.screen_rect = r;
            info.center = r.center();
            out.push_back(std::move(info));
        }
    });
    // Runs after the walk has finished, as each raycast walks the whole UI again; the cost grows
    // with buttons times objects.
    for (ButtonOnScreen& info : out) {
        GameObject* top = raycast_top(world, info.center);
        // The top hit is first mapped to the object that handles its click, so a label drawn over
        // the button does not count as covering it when the click goes to the button.
        info.reachable = top && handler_object<PointerClickHandler>(top) == &info.button->game_object();
    }
    return out;
}

}  // namespace engine
