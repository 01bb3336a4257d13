#pragma once
// What is on screen now, as a child would see it: the UI controls, texts and pictures, the 3D things
// the game marks with an Accessible, and overlays from other layers (ads), each with its role, label,
// place in screen pixels and whether a touch would reach it. For the autopilot, tests, and later a
// screen reader.
//
// Controls register themselves while they are active and enabled (on_enable / on_disable), so a
// build looks only at what is registered and its ancestors, never at the whole world. The list is
// built on demand, at most once a frame: changes made later in the same frame show from the next
// frame, unless something registers or unregisters (or invalidate() is called) in between.
//
// The UI part agrees with for_each_ui_object_in_draw_order, raycast_all and find_buttons
// (ui_query.h), apart from layout: it reads each RectTransform as last synced (the event system syncs
// every canvas twice a frame) instead of syncing it. Hits are what raycast_all hits, listed or not:
// a faded-out panel that still blocks raycasts covers what is below it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class RectTransform;

enum class ScreenRole { Text, Image, Button, Stick, Slider, Scrollbar, List, Guide, Piece, Slot, Card, Balloon,
                        Dial, Character, Sign, Marker, Panel };
const char* to_string(ScreenRole role);  // "text", "button", "stick", ...

struct ScreenNode {
    Ref<GameObject> object;
    ScreenRole role = ScreenRole::Image;
    std::string label;        // a Text's text; a control's first active Text below it; an Accessible's
                              // label, else the first active Text in its subtree; "" if none
    std::string tag;          // the game's meaning ("answer", "operand", "arrow", ...), "" if none
    Rect rect;                // screen pixels, origin top-left (3D objects: their bounds projected)
    bool enabled = true;      // can be acted on now (a Button/Slider/Scrollbar: interactable and every
                              // CanvasGroup above interactable; an Accessible: its `enabled` field)
    bool reachable = false;   // a touch at the rect's centre reaches it: the top-most hit there is this
                              // object, one of its descendants or one of its ancestors
    bool selected = false;    // an Accessible's `selected` field
    bool in_world = false;    // a 3D object projected through the main camera
    // A 3D object whose Accessible `points`: its +z laid flat on the ground, in the viewer's ground
    // frame (x to the right of the view, y away from the viewer: the camera's forward laid flat, or
    // its up when it looks straight down), unit length; zero when it points straight up or down, and
    // for every other node. Movement relative to the camera, as a third-person controller walks, is
    // in this frame.
    glm::vec2 pointing{0.0f};
    glm::vec2 center() const { return rect.center(); }
};

// A registered control whose node shows another object's rect (a stick its base, a list its viewport).
class HasShownRect {
public:
    virtual ~HasShownRect() = default;
    virtual const RectTransform* shown_rect() const = 0;  // null: the object's own rect
};

class ScreenTree : public Service {
public:
    explicit ScreenTree(World& world);
    ~ScreenTree() override;
    ScreenTree(const ScreenTree&) = delete;
    ScreenTree& operator=(const ScreenTree&) = delete;

    // What is on screen now, bottom first: 3D objects (nearest last), then the UI in draw order, then
    // the nodes of added sources (overlays drawn above everything). The list, and pointers into it
    // from the calls below, hold until the next build.
    const std::vector<ScreenNode>& nodes();
    // Drops the list built this frame, for callers that change the scene and look again at once.
    void invalidate() { built_frame_ = -1; }

    std::vector<const ScreenNode*> all(ScreenRole role, std::string_view tag = {});
    const ScreenNode* first(ScreenRole role, std::string_view tag = {});  // top-most such node
    // A reachable, enabled Button whose label matches, ignoring case and surrounding spaces; top-most wins.
    const ScreenNode* button_labelled(std::string_view label);
    // Whether any node's label contains `part`, ignoring case.
    bool shows_text(std::string_view part);
    // The node that a touch at `point` would reach: the top-most hit there, walked up to the nearest
    // object with a handler of that kind (Press: pointer down or click; Drag: drag), as the event
    // system does; null when nothing (or nothing listed) takes it. Source nodes count first. Presses
    // on 3D objects go to colliders, which the tree does not model.
    enum class Touch { Press, Drag };
    const ScreenNode* touched_at(glm::vec2 point, Touch kind = Touch::Press);

    // Registration, by the controls and Accessible in on_enable / on_disable (creating the tree in
    // on_enable, only finding it in on_disable). An object is listed once; its role is the strongest
    // registered one (Accessible > Stick > Slider > Scrollbar > Button > List > Text > Image), an
    // empty or invisible Text not counting.
    void add(Component& source, ScreenRole role);
    // Canvases and groups are not listed; they say where the UI starts and how it fades.
    void add_canvas(Canvas& canvas);
    void add_group(CanvasGroup& group);
    void remove(Component& source);  // any of the above

    // Overlays from other layers (the ads layer), appended on top, already in screen pixels. Nodes
    // below a source node's rect are not reachable where it covers their centre.
    using Source = std::function<void(std::vector<ScreenNode>& out)>;
    int add_source(Source source);
    void remove_source(int id);

    struct Scratch;  // per-build working memory, kept between builds

private:
    enum class Kind : unsigned char { Canvas, Group, Text, Image, Button, Slider, Scrollbar, Accessible, Other };
    struct Registration {
        Component* component;
        Kind kind;
        ScreenRole role;
        const HasShownRect* shown = nullptr;
    };
    struct Entry {
        GameObject* object;
        std::vector<Registration> registrations;
    };
    struct HitTarget;
    struct Affine;

    void add_registration(Component& source, Kind kind, ScreenRole role);
    void build();
    void classify();
    void build_world_nodes();
    void build_ui_nodes();
    void walk(GameObject& o, CanvasGroup::State state, const Affine* parent);
    void list(const Entry& e, const RectTransform& rt, const CanvasGroup::State& state, const Affine& world);
    void build_hit_grid();
    void compute_reachable();
    const HitTarget* top_hit(glm::vec2 point) const;
    ScreenNode& next_node();

    World& world_;
    std::vector<Entry> entries_;
    std::unordered_map<const GameObject*, std::size_t> entry_of_;
    std::vector<std::pair<int, Source>> sources_;
    int next_source_ = 1;
    long long built_frame_ = -1;
    std::vector<ScreenNode> nodes_;
    std::size_t used_ = 0;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
