/*
 * Keeps a flat list of what is on screen, with roles, labels, rects and whether a touch gets
 * through, and answers queries on it. Components register under their game object; the first query
 * of a frame rebuilds the list. A build sorts the registered objects into 3D and UI ones, lists
 * the 3D ones far to near, then the UI in draw order while collecting hit targets, then lets the
 * added sources append theirs. Later nodes therefore lie on top, which is why the searches for one
 * node run from the back. Reachability comes last, as it needs the complete list and the hit grid.
 */
#include "engine/ui/screen_tree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

// The switch has no default, so a compiler that checks enum switches can point out a role added
// without a name. A value outside the enum falls through to "?".
const char* to_string(ScreenRole role) {
    switch (role) {
        case ScreenRole::Text: return "text";
        case ScreenRole::Image: return "image";
        case ScreenRole::Button: return "button";
        case ScreenRole::Stick: return "stick";
        case ScreenRole::Slider: return "slider";
        case ScreenRole::Scrollbar: return "scrollbar";
        case ScreenRole::List: return "list";
        case ScreenRole::Guide: return "guide";
        case ScreenRole::Piece: return "piece";
        case ScreenRole::Slot: return "slot";
        case ScreenRole::Card: return "card";
        case ScreenRole::Balloon: return "balloon";
        case ScreenRole::Dial: return "dial";
        case ScreenRole::Character: return "character";
        case ScreenRole::Sign: return "sign";
        case ScreenRole::Marker: return "marker";
        case ScreenRole::Panel: return "panel";
    }
    return "?";
}

namespace {

// ASCII only, as the "C" locale has it: labels are compared byte by byte, UTF-8 past ASCII as is.
bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The result views the caller's characters, so it is good only as long as they are. A string of
// blanks alone comes back empty.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Outer blanks and ASCII case don't count: " OK " equals "ok".
bool same_label(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    // Needed for an empty text: std::search would return its begin, which is also its end, and so
    // report no match.
    if (part.empty()) return true;
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return lower(x) == lower(y); }) != text.end();
}

// True when one is the other or lies somewhere above it in the hierarchy. Siblings are not
// related.
bool related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// Open addressing from object to an int, cleared per build without freeing.
class ObjectMap {
public:
    // Must run before the first find or insert, as the table starts without slots. Capacity is a
    // power of two, at least 64 and twice `expected`, so `& mask_` can stand in for a modulo: 200
    // expected gives 512.
    void clear(std::size_t expected) {
        std::size_t cap = 64;
        while (cap < expected * 2) cap *= 2;
        if (slots_.size() != cap) slots_.assign(cap, Slot{});
        else std::fill(slots_.begin(), slots_.end(), Slot{});
        mask_ = cap - 1;
        count_ = 0;
    }
    // Probes onward from the hashed slot until the key or an empty slot turns up. The loop ends
    // because insert keeps at least half of the slots empty. The pointer is good until the next
    // insert that grows the table.
    int* find(const GameObject* key) {
        for (std::size_t i = hash(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == key) return &s.value;
            if (!s.key) return nullptr;
        }
    }
    // Inserts `value` unless present; returns the stored value.
    int& insert(const GameObject* key, int value) {
        // Grows before the table would be more than half full: with 64 slots the 33rd key makes 66
        // > 64 and doubles it to 128.
        if ((count_ + 1) * 2 > slots_.size()) grow();
        for (std::size_t i = hash(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == key) return s.value;
            if (!s.key) {
                s.key = key;
                s.value = value;
                ++count_;
                return s.value;
            }
        }
    }

private:
    struct Slot {
        const GameObject* key = nullptr;
        int value = 0;
    };
    // The low bits of a product depend only on the low bits of the pointer, so the index is taken
    // from higher up, where more of the address has been mixed in.
    std::size_t hash(const GameObject* p) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask_;
    }
    // The mask changes with the size, so each key has to be hashed again into the new slots; they
    // can't be copied across in place.
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& s : old)
            if (s.key) insert(s.key, s.value);
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

// Marks an object that is in the map only because something listed lies below it. Real entries are
// indices from 0 up.
constexpr int no_entry = -1;

// Decides which registration speaks for an object that has several: a button (4) with its own
// picture (1) is listed as a button. list() puts an Accessible above all of these with 8.
int rank(ScreenRole role) {
    switch (role) {
        case ScreenRole::Stick: return 7;
        case ScreenRole::Slider: return 6;
        case ScreenRole::Scrollbar: return 5;
        case ScreenRole::List: return 3;
        case ScreenRole::Text: return 2;
        case ScreenRole::Image: return 1;
        default: return 4;  // the game's own roles rank with buttons
    }
}

// The viewer's ground frame: ahead is the camera's forward laid flat (its up when it looks straight
// down), right is ahead turned a quarter clockwise seen from above (left-handed: right of +z is +x).
struct GroundFrame {
    glm::vec3 ahead{0.0f, 0.0f, 1.0f}, right{1.0f, 0.0f, 0.0f};

    explicit GroundFrame(const Transform& eye) {
        // Forward and up are perpendicular, so they can't both vanish when flattened. Looking
        // straight down, forward (0,-1,0) flattens to nothing and up, say (0,0,1), becomes ahead.
        for (glm::vec3 d : {eye.forward(), eye.up()}) {
            d.y = 0.0f;
            if (glm::length(d) > 1e-3f) {
                ahead = glm::normalize(d);
                break;
            }
        }
        right = {ahead.z, 0.0f, -ahead.x};
    }
    // Turns a world direction into a unit vector of (right, ahead) as the viewer sees it. A
    // direction that is all but vertical has no heading and gives zero.
    glm::vec2 seen(glm::vec3 direction) const {
        const glm::vec2 v(glm::dot(direction, right), glm::dot(direction, ahead));
        const float length = glm::length(v);
        return length > 1e-4f ? v / length : glm::vec2(0.0f);
    }
};

// Puts a reused node back to its defaults; clearing the strings rather than replacing the node
// lets them keep their storage. `object` is left alone, so whoever fills the node must set it.
ScreenNode& reset(ScreenNode& n) {
    n.role = ScreenRole::Image;
    n.label.clear();
    n.tag.clear();
    n.rect = {};
    n.enabled = true;
    n.reachable = false;
    n.selected = false;
    n.in_world = false;
    n.pointing = glm::vec2(0.0f);
    return n;
}

const RectTransform* rect_transform_of(const GameObject& o) {
    for (const auto& c : o.components())
        if (const RectTransform* r = component_cast<RectTransform>(c.get()); r && !c->destroyed()) return r;
    return nullptr;
}

// get_component_in_children<T>, without the list get_component makes.
template <class T>
const T* first_below(const GameObject& o) {
    // An inactive object hides its whole subtree from the search. Otherwise the object's own
    // components come first, then each child's subtree in order, so the first match in hierarchy
    // order wins.
    if (!o.active_in_hierarchy()) return nullptr;
    for (const auto& c : o.components())
        if (const T* t = component_cast<T>(c.get()); t && !c->destroyed()) return t;
    for (int i = 0; i < o.child_count(); ++i) {
        const GameObject* child = o.child(i);
        if (child->destroyed()) continue;
        if (const T* t = first_below<T>(*child)) return t;
    }
    return nullptr;
}

const std::string& first_text_below(const GameObject& o) {
    // Gives the function something that outlives the call to refer to when no text is found.
    static const std::string none;
    const Text* t = first_below<Text>(o);
    return t ? t->text : none;
}

// A 3D object's words: a UI text below it, else the sign drawn on it.
const std::string& first_label_below(const GameObject& o) {
    if (const Text* t = first_below<Text>(o)) return t->text;
    static const std::string none;
    const WorldLabel* l = first_below<WorldLabel>(o);
    return l ? l->text : none;
}

}  // namespace

// A local-to-world placement without the projective row, composed down the hierarchy as
// Transform::local_to_world does, for a fraction of the cost of 4x4 products.
struct ScreenTree::Affine {
    glm::mat3 linear{1.0f};
    glm::vec3 offset{0.0f};

    static Affine of(const glm::mat4& m) { return {glm::mat3(m), glm::vec3(m[3])}; }
    // Appends a child's scale, rotation and position to this placement. Multiplying the columns by
    // the scale is the same as multiplying by a diagonal matrix on the right, so scale acts before
    // rotation.
    Affine then(const Transform& t) const {
        const glm::vec3& s = t.local_scale();
        const glm::quat& q = t.local_rotation();
        Affine out;
        out.offset = linear * t.local_position() + offset;
        // A unit quaternion with w of exactly 1 has no rotation part, so the matrix product can be
        // left out.
        if (q.w == 1.0f) {  // no turn, as with most UI objects
            out.linear = glm::mat3(linear[0] * s.x, linear[1] * s.y, linear[2] * s.z);
        } else {
            glm::mat3 r = glm::mat3_cast(q);
            r[0] *= s.x;
            r[1] *= s.y;
            r[2] *= s.z;
            out.linear = linear * r;
        }
        return out;
    }
    glm::vec2 screen(glm::vec2 local) const {
        return glm::vec2(offset) + glm::vec2(linear[0]) * local.x + glm::vec2(linear[1]) * local.y;
    }
    // The screen box of a local rect, as RectTransform::screen_rect computes it.
    Rect bounds(const Rect& local) const {
        // All four corners are needed, since after a turn any of them may be the outermost. With a
        // half turn, for instance, local min lands on the greatest screen x and y.
        const glm::vec2 a = screen(local.min), b = screen(local.max());
        const glm::vec2 c = screen({local.min.x, local.max().y}), d = screen({local.max().x, local.min.y});
        const glm::vec2 lo = glm::min(glm::min(a, b), glm::min(c, d));
        const glm::vec2 hi = glm::max(glm::max(a, b), glm::max(c, d));
        return {lo, hi - lo};
    }
    // Screen x and y depend on local x and y alone, each on its own axis: the bounding box is the
    // rect. (The canvas's half turn leaves rounding crumbs in the terms that should be zero.)
    bool axis_aligned() const {
        // The tolerance follows the larger axis scale, so the answer doesn't depend on the canvas
        // size: at scale 2 the off-axis terms may reach 2e-5.
        const float crumb = 1e-5f * std::max(std::abs(linear[0][0]), std::abs(linear[1][1]));
        return std::abs(linear[0][1]) <= crumb && std::abs(linear[1][0]) <= crumb && std::abs(linear[2][0]) <= crumb &&
               std::abs(linear[2][1]) <= crumb;
    }
};

// What a touch can land on. list() appends these in draw order, so a later one lies above an
// earlier one. The pointers are borrowed and refilled by each build.
struct ScreenTree::HitTarget {
    glm::vec2 min{0.0f}, max{0.0f};
    GameObject* object = nullptr;
    const RectTransform* rect_transform = nullptr;
    bool exact = true;  // the box is the rect; else the rect is tested in its own frame
    bool holds(glm::vec2 p) const {
        // The quick box test also serves turned rects: their box encloses them, so a point outside
        // it can't be in the rect. Points on the edge count as inside.
        if (p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) return false;
        return exact || rect_transform->contains_screen_point(p);
    }
};

// Working storage kept between builds so the vectors need not be allocated again. The hits, the
// grid and the two begin indices are also read after the build, by touched_at and top_hit.
struct ScreenTree::Scratch {
    ObjectMap relevant;  // registered UI objects (their entry) and their ancestors (no_entry)
    std::vector<int> world_entries;
    std::vector<ScreenNode> world_nodes;
    std::vector<std::pair<float, int>> world_order;
    Ref<Camera> camera;          // the main camera found last
    bool camera_tagged = false;  // it was found by its tag, not as the first camera
    std::vector<Canvas*> canvases;
    std::vector<Canvas*> roots;  // root canvases with something to show, in draw order
    glm::vec2 screen{0.0f};
    std::vector<HitTarget> hits;
    // Hits by screen cell, each cell's list in draw order (CSR).
    int cols = 0, rows = 0;
    glm::vec2 cell{1.0f};
    std::vector<int> cell_start, cell_items, cell_fill;
    // Bounds in the node list: 3D nodes lie before ui_begin, UI nodes from there up to
    // sources_begin, and what the sources added after that.
    std::size_t ui_begin = 0, sources_begin = 0;
};

ScreenTree::ScreenTree(World& world) : world_(world), scratch_(std::make_unique<Scratch>()) {}

// Defined here, where Scratch is a complete type, because the unique_ptr has to delete it.
ScreenTree::~ScreenTree() = default;

// --- Registration -------------------------------------------------------------------------------

void ScreenTree::add(Component& source, ScreenRole role) {
    // Most common first: a scene registers pictures and texts by the hundred.
    Kind kind = Kind::Other;
    // typeid matches Text itself only: a class derived from it is filed as an Image kind, so
    // list() doesn't apply its blank-text test to it. The role stays whatever the caller gave.
    if (dynamic_cast<Graphic*>(&source)) kind = typeid(source) == typeid(Text) ? Kind::Text : Kind::Image;
    else if (dynamic_cast<Button*>(&source)) kind = Kind::Button;
    else if (dynamic_cast<Accessible*>(&source)) kind = Kind::Accessible;
    else if (dynamic_cast<Slider*>(&source)) kind = Kind::Slider;
    else if (dynamic_cast<Scrollbar*>(&source)) kind = Kind::Scrollbar;
    add_registration(source, kind, role);
}

// The role is a filler: list() passes over canvas and group registrations before it looks at
// roles.
void ScreenTree::add_canvas(Canvas& canvas) { add_registration(canvas, Kind::Canvas, ScreenRole::Panel); }

void ScreenTree::add_group(CanvasGroup& group) { add_registration(group, Kind::Group, ScreenRole::Panel); }

void ScreenTree::add_registration(Component& source, Kind kind, ScreenRole role) {
    invalidate();
    const GameObject* o = &source.game_object();
    // The current size is the index the new entry will get in the next line. If the object is
    // known already, try_emplace leaves its stored index as it is.
    auto [it, fresh] = entry_of_.try_emplace(o, entries_.size());
    if (fresh) entries_.push_back(Entry{const_cast<GameObject*>(o), {}});
    auto& regs = entries_[it->second].registrations;
    // Only these two roles can stand for a rect other than their own, so the cast is spared for
    // all the rest.
    const bool may_show_other = role == ScreenRole::Stick || role == ScreenRole::List;
    const Registration r{&source, kind, role, may_show_other ? dynamic_cast<const HasShownRect*>(&source) : nullptr};
    for (Registration& existing : regs)
        if (existing.component == &source) {
            // Registering a component again replaces its record in place, so it can change role
            // without being listed twice.
            existing = r;
            return;
        }
    regs.push_back(r);
}

// A component that was never added is ignored. The object's entry goes once its last registration
// has gone.
void ScreenTree::remove(Component& source) {
    const auto it = entry_of_.find(&source.game_object());
    if (it == entry_of_.end()) return;
    invalidate();
    const std::size_t index = it->second;
    auto& regs = entries_[index].registrations;
    std::erase_if(regs, [&](const Registration& r) { return r.component == &source; });
    if (!regs.empty()) return;
    entry_of_.erase(it);
    // Fills the gap with the last entry to keep the vector dense, then corrects that entry's
    // index. Removing entry 1 of 5 moves entry 4 to 1. Entry indices are therefore not stable
    // across removals.
    if (index + 1 != entries_.size()) {
        entries_[index] = std::move(entries_.back());
        entry_of_[entries_[index].object] = index;
    }
    entries_.pop_back();
}

// The id is what remove_source needs; ids count up and are not taken over from removed sources.
// Sources run in the order they were added, so later ones lie on top.
int ScreenTree::add_source(Source source) {
    invalidate();
    sources_.emplace_back(next_source_, std::move(source));
    return next_source_++;
}

void ScreenTree::remove_source(int id) {
    invalidate();
    std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
}

// --- Queries ------------------------------------------------------------------------------------

const std::vector<ScreenNode>& ScreenTree::nodes() {
    // Later queries in the same frame share one build. Node pointers handed out by the queries
    // point into this list, and the next build overwrites it, so don't keep them across frames.
    const long long frame = world_.time().frame_count;
    if (built_frame_ != frame) {
        build();
        built_frame_ = frame;
    }
    return nodes_;
}

// Matches come in draw order, bottom first. An empty tag matches every node of the role.
std::vector<const ScreenNode*> ScreenTree::all(ScreenRole role, std::string_view tag) {
    std::vector<const ScreenNode*> out;
    for (const ScreenNode& n : nodes())
        if (n.role == role && (tag.empty() || n.tag == tag)) out.push_back(&n);
    return out;
}

// Searches from the back, so the topmost match is returned, unlike the first element of all().
const ScreenNode* ScreenTree::first(ScreenRole role, std::string_view tag) {
    const auto& list = nodes();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->role == role && (tag.empty() || it->tag == tag)) return &*it;
    return nullptr;
}

// A covered or disabled button is passed over, so one with the same label further down can still
// be found.
const ScreenNode* ScreenTree::button_labelled(std::string_view label) {
    const auto& list = nodes();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->role == ScreenRole::Button && it->reachable && it->enabled && same_label(it->label, label)) return &*it;
    return nullptr;
}

// Looks at every node's label, reachable or not. An empty part is found as soon as the list has
// any node.
bool ScreenTree::shows_text(std::string_view part) {
    for (const ScreenNode& n : nodes())
        if (contains_ignoring_case(n.label, part)) return true;
    return false;
}

const ScreenNode* ScreenTree::touched_at(glm::vec2 point, Touch kind) {
    // This must come first: it may rebuild, which changes the hits and the begin indices used
    // below.
    const auto& list = nodes();
    // Source nodes lie over everything else, so they are tried first, topmost first, whatever the
    // kind of touch.
    for (std::size_t i = list.size(); i-- > scratch_->sources_begin;)
        if (list[i].rect.contains(point)) return &list[i];
    const HitTarget* hit = top_hit(point);
    if (!hit) return nullptr;
    GameObject* handler = nullptr;
    // Climbs from the object hit to the nearest one that handles this kind of touch: a press on a
    // button's text finds the button when the text itself handles no presses.
    for (GameObject* o = hit->object; o && !handler; o = o->parent()) {
        const bool takes = kind == Touch::Press ? has_handler<PointerDownHandler>(*o) || has_handler<PointerClickHandler>(*o)
                                                : has_handler<DragHandler>(*o);
        if (takes) handler = o;
    }
    if (!handler) return nullptr;
    // The handler may have no node of its own, such as one that was never registered; the answer
    // is then null and the climb does not go on.
    for (std::size_t i = scratch_->ui_begin; i < scratch_->sources_begin; ++i)
        if (list[i].object.get() == handler) return &list[i];
    return nullptr;
}

// --- Building -----------------------------------------------------------------------------------

// The list keeps its nodes between builds so their strings keep their storage.
ScreenNode& ScreenTree::next_node() {
    // Growing may move the whole list, so a returned reference must not be used after the next
    // call.
    if (used_ == nodes_.size()) nodes_.emplace_back();
    return reset(nodes_[used_++]);
}

void ScreenTree::build() {
    // The order of the steps matters: classify() feeds both node builders, the UI walk gathers the
    // hits for the grid, and reachability reads all of it.
    used_ = 0;
    scratch_->screen = world_.service<Screen>().size;
    classify();
    build_world_nodes();
    scratch_->ui_begin = used_;
    build_ui_nodes();
    build_hit_grid();
    // Drops nodes left from a longer earlier build before the sources append: with 50 nodes last
    // time and 40 now, the last 10 go.
    nodes_.resize(used_);
    scratch_->sources_begin = used_;
    for (const auto& [id, source] : sources_)
        if (source) source(nodes_);
    compute_reachable();
}

// Sorts the registered objects into 3D ones and UI ones, and marks the UI ones with their ancestors
// (every marked object has its ancestors marked): the UI walk goes down marked objects alone.
void ScreenTree::classify() {
    Scratch& s = *scratch_;
    // Room for ancestors beside the entries themselves; if there are more, the map grows by
    // itself.
    s.relevant.clear(entries_.size() * 2);
    s.world_entries.clear();
    s.canvases.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        bool listable = false, accessible_only = true;
        for (const Registration& r : e.registrations) {
            if (r.kind == Kind::Canvas) s.canvases.push_back(static_cast<Canvas*>(r.component));
            if (r.kind == Kind::Canvas || r.kind == Kind::Group) continue;
            listable = true;
            if (r.kind != Kind::Accessible) accessible_only = false;
        }
        if (!listable) continue;
        // An object whose only listable registrations are Accessibles and that has no
        // RectTransform is a 3D one. With a RectTransform it goes the UI way.
        if (accessible_only && !rect_transform_of(*e.object)) {
            s.world_entries.push_back(static_cast<int>(i));
            continue;
        }
        if (int* v = s.relevant.find(e.object)) {
            *v = static_cast<int>(i);  // marked as an ancestor already, and so are its own
            continue;
        }
        s.relevant.insert(e.object, static_cast<int>(i));
        // Stops at the first marked ancestor, since everything above that one is marked too. A
        // hundred siblings in one panel climb past the panel only once.
        for (const GameObject* p = e.object->parent(); p && !s.relevant.find(p); p = p->parent())
            s.relevant.insert(p, no_entry);
    }
}

void ScreenTree::build_world_nodes() {
    Scratch& s = *scratch_;
    if (s.world_entries.empty()) return;
    // A camera found by its tag stays the main one while it is on and keeps the tag. (Another tagged
    // camera switched on beside it is not looked for.)
    const Camera* camera = s.camera.get();
    const bool kept = camera && s.camera_tagged && camera->is_active_and_enabled() &&
                      camera->game_object().compare_tag("MainCamera");
    if (!kept) {
        camera = Camera::main(world_);
        s.camera = Ref<Camera>(const_cast<Camera*>(camera));
        // A camera that merely came first is looked up again on each build, so one with the tag is
        // picked up when it appears.
        s.camera_tagged = camera && camera->game_object().compare_tag("MainCamera");
    }
    if (!camera) return;
    const glm::vec2 screen = s.screen;
    const glm::mat4 view = camera->view();
    // A screen without height falls back to a square aspect instead of dividing by zero.
    const glm::mat4 projection = camera->projection(screen.y > 0.0f ? screen.x / screen.y : 1.0f);
    const float near = camera->near_plane;
    const GroundFrame ground(camera->transform());

    std::size_t made = 0;
    s.world_order.clear();
    for (int index : s.world_entries) {
        const Entry& e = entries_[static_cast<std::size_t>(index)];
        const Accessible* a = nullptr;
        for (const Registration& r : e.registrations)
            if (r.kind == Kind::Accessible) a = static_cast<const Accessible*>(r.component);
        if (!a) continue;
        const Accessible::Box box = a->seen_box();
        const glm::mat4 to_world = e.object->transform().local_to_world();
        const glm::mat4 to_view = view * to_world;

        // Wholly behind the near plane or beyond the far one, with room for rounding: nothing of it is
        // seen, as the corners below would find.
        const float centre_z = (to_view * glm::vec4(box.center, 1.0f)).z;
        // Half the box's extent along the view direction, whatever its turn: each axis adds its
        // share. An unturned box 4 deep at scale 1, centred 10 ahead, reaches 2 either way, from 8
        // to 12.
        const float reach_z = 0.5f * (std::abs(to_view[0].z) * std::abs(box.size.x) + std::abs(to_view[1].z) * std::abs(box.size.y) +
                                      std::abs(to_view[2].z) * std::abs(box.size.z));
        const float slack = 1e-4f * (std::abs(centre_z) + reach_z) + 1e-5f;
        // Written as negated comparisons so that a NaN, for which every comparison is false, also
        // skips the object.
        if (!(centre_z + reach_z + slack >= near) || !(centre_z - reach_z - slack <= camera->far_plane)) continue;

        // The box's corners in view space (z the distance ahead), and where its edges cross the
        // near plane: the part in front of it is what is seen.
        std::array<glm::vec3, 8> corners;
        // A box without size is a single point: one corner and no edges to cut.
        const bool point = box.size == glm::vec3(0.0f);
        const int count = point ? 1 : 8;
        for (int i = 0; i < count; ++i) {
            // Each bit of i picks the side on one axis: 5 is binary 101, so +x, -y, +z. Corners
            // whose numbers differ in one bit share an edge, which the loop below relies on.
            const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            corners[static_cast<std::size_t>(i)] = glm::vec3(to_view * glm::vec4(box.center + box.size * sign, 1.0f));
        }
        // Room for 8 corners and a crossing on each of the 12 edges.
        std::array<glm::vec3, 20> seen;
        std::size_t n_seen = 0;
        for (int i = 0; i < count; ++i) {
            const glm::vec3& c = corners[static_cast<std::size_t>(i)];
            if (c.z >= near) seen[n_seen++] = c;
            for (int bit = 1; bit < 8 && !point; bit <<= 1) {
                // Takes each edge only from its end with the bit unset, so none is cut twice.
                if (i & bit) continue;
                const glm::vec3& d = corners[static_cast<std::size_t>(i | bit)];
                if ((c.z >= near) == (d.z >= near)) continue;
                // The ends lie on different sides of the plane, so the divisor can't be zero. With
                // c.z = -1, d.z = 3 and near = 1 the factor is 2 / 4, halfway along.
                seen[n_seen++] = c + (d - c) * ((near - c.z) / (d.z - c.z));
            }
        }
        if (n_seen == 0) continue;
        float nearest = seen[0].z;
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (std::size_t i = 0; i < n_seen; ++i) {
            nearest = std::min(nearest, seen[i].z);
            const glm::vec4 clip = projection * glm::vec4(seen[i], 1.0f);
            const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
            const glm::vec2 ndc(clip.x / w, clip.y / w);
            // From -1..1 with y up to pixels with y down: ndc (0, 0.5) on 1920x1080 gives (960,
            // 270).
            const glm::vec2 p((ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        if (nearest > camera->far_plane) continue;
        // Only what lies wholly off the screen is dropped. A point box stays although its rect has
        // no size, unlike a UI rect in list().
        if (hi.x < 0.0f || hi.y < 0.0f || lo.x > screen.x || lo.y > screen.y) continue;

        if (made == s.world_nodes.size()) s.world_nodes.emplace_back();
        ScreenNode& node = reset(s.world_nodes[made++]);
        node.object = Ref<GameObject>(e.object);
        node.role = a->role;
        node.label = a->label.empty() ? first_label_below(*e.object) : a->label;
        node.tag = a->tag;
        node.rect = {lo, hi - lo};
        node.enabled = a->enabled;
        node.selected = a->selected;
        node.in_world = true;
        // The third column is the object's own z axis in world space, the way it faces.
        if (a->points) node.pointing = ground.seen(glm::vec3(to_world[2]));
        const float depth = (to_view * glm::vec4(box.center, 1.0f)).z;
        // The depth is negated so an ascending sort puts the farthest first: 12 and 5 become -12
        // and -5. The index settles ties and finds the node again.
        s.world_order.emplace_back(-depth, static_cast<int>(s.world_order.size()));
    }
    std::sort(s.world_order.begin(), s.world_order.end());  // far to near
    // Swapping avoids copying the strings, and the scratch node takes over the old one's storage
    // for the next build.
    for (const auto& [depth, i] : s.world_order) std::swap(next_node(), s.world_nodes[static_cast<std::size_t>(i)]);
}

void ScreenTree::build_ui_nodes() {
    Scratch& s = *scratch_;
    s.hits.clear();

    // Enabled root canvases with something to show, by sort order, ties in hierarchy order.
    s.roots.clear();
    // A canvas is marked only if it or something below it is listable; an unmarked one would have
    // nothing to walk.
    for (Canvas* c : s.canvases)
        if (s.relevant.find(&c->game_object()) && c->is_root()) s.roots.push_back(c);
    sort_in_draw_order(s.roots);

    // Depth first from each canvas, parents before children, later siblings on top, as
    // for_each_ui_object_in_draw_order goes, but only down marked objects.
    for (Canvas* canvas : s.roots) walk(canvas->game_object(), CanvasGroup::State{}, nullptr);
}

void ScreenTree::walk(GameObject& o, CanvasGroup::State state, const Affine* parent) {
    Scratch& s = *scratch_;
    if (o.destroyed() || !o.active_in_hierarchy()) return;
    // Precondition: `o` is marked. Both callers look it up before calling, so the result is not
    // null here.
    const int entry = *s.relevant.find(&o);
    if (entry != no_entry)
        for (const Registration& r : entries_[static_cast<std::size_t>(entry)].registrations)
            if (r.kind == Kind::Group) state = state.with(*static_cast<const CanvasGroup*>(r.component));
    // Only the canvas pays for the full matrix; everything below it is composed from its parent's
    // placement.
    const Affine world = parent ? parent->then(o.transform()) : Affine::of(o.transform().local_to_world());
    // The object is listed before its children, which puts them above it in both the nodes and the
    // hits.
    if (entry != no_entry)
        if (const RectTransform* rt = rect_transform_of(o)) list(entries_[static_cast<std::size_t>(entry)], *rt, state, world);
    for (int i = 0; i < o.child_count(); ++i) {
        GameObject* c = o.child(i);
        if (s.relevant.find(c)) walk(*c, state, &world);
    }
}

// One registered UI object: a hit target if its graphic takes hits, and a node if it is seen.
void ScreenTree::list(const Entry& e, const RectTransform& rt, const CanvasGroup::State& state, const Affine& world) {
    Scratch& s = *scratch_;
    const Rect box = world.bounds(rt.synced_rect());

    bool target = false;
    const Registration* best = nullptr;
    int best_rank = 0;
    const HasShownRect* shown = nullptr;
    const Registration* control = nullptr;
    for (const Registration& r : e.registrations) {
        if (r.kind == Kind::Canvas || r.kind == Kind::Group) continue;
        // Counted before the blank-text test below, so an empty or transparent text still takes
        // touches even though it gets no node.
        if (r.kind == Kind::Text || r.kind == Kind::Image) target |= static_cast<const Graphic*>(r.component)->raycast_target;
        if (r.shown && !shown) shown = r.shown;
        if (r.kind == Kind::Button || r.kind == Kind::Slider || r.kind == Kind::Scrollbar) control = &r;
        if (r.kind == Kind::Text) {
            const Text* t = static_cast<const Text*>(r.component);
            if (trimmed(t->text).empty() || state.alpha * t->colour.a <= 0.0f) continue;
        }
        const int rk = r.kind == Kind::Accessible ? 8 : rank(r.role);
        // Strictly greater, so of two registrations with equal rank the earlier one stands.
        if (rk > best_rank) {
            best_rank = rk;
            best = &r;
        }
    }
    // Comes before the visibility checks on purpose of order: a graphic with zero alpha still
    // stops touches while its state blocks raycasts.
    if (target && state.blocks_raycasts) s.hits.push_back({box.min, box.max(), e.object, &rt, world.axis_aligned()});
    if (!best || state.alpha <= 0.0f) return;

    Rect rect = box;
    // The node may report another rect, but the hit target above keeps the object's own box.
    if (shown)
        if (const RectTransform* other = shown->shown_rect()) rect = other->screen_rect();
    const Rect screen{glm::vec2(0.0f), s.screen};
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || !rect.overlaps(screen)) return;

    bool enabled = true;
    // Only an object with a control can be disabled by its own flag or the inherited state; a
    // plain picture or text stays enabled.
    if (control) {
        bool interactable = true;
        switch (control->kind) {
            case Kind::Button: interactable = static_cast<const Button*>(control->component)->interactable; break;
            case Kind::Slider: interactable = static_cast<const Slider*>(control->component)->interactable; break;
            case Kind::Scrollbar: interactable = static_cast<const Scrollbar*>(control->component)->interactable; break;
            default: break;
        }
        enabled = interactable && state.interactable;
    }

    ScreenNode& n = next_node();
    n.object = Ref<GameObject>(e.object);
    n.role = best->role;
    n.rect = rect;
    n.enabled = enabled;
    if (best->kind == Kind::Accessible) {
        const Accessible* a = static_cast<const Accessible*>(best->component);
        n.role = a->role;
        n.label = a->label.empty() ? first_text_below(*e.object) : a->label;
        n.tag = a->tag;
        // Both must agree: an Accessible can't make a control that isn't interactable count as
        // enabled.
        n.enabled = a->enabled && enabled;
        n.selected = a->selected;
    } else if (best->kind == Kind::Text) {
        n.label = static_cast<const Text*>(best->component)->text;
    } else if (best->role != ScreenRole::Image) {
        // Plain images are left without a label; other roles borrow the first text at or below
        // them.
        n.label = first_text_below(*e.object);
    }
}

// A point looks only at the hits whose box overlaps its screen cell; each cell lists them bottom
// first (CSR). Few hits are looked through directly.
void ScreenTree::build_hit_grid() {
    Scratch& s = *scratch_;
    const glm::vec2 screen = s.screen;
    // Zero columns tell top_hit to search the whole list, so this has to be set before the early
    // return.
    s.cols = s.rows = 0;
    if (s.hits.size() < 24 || screen.x <= 0.0f || screen.y <= 0.0f) return;
    s.cols = s.rows = 16;
    s.cell = screen / glm::vec2(static_cast<float>(s.cols), static_cast<float>(s.rows));
    const int cells = s.cols * s.rows;
    s.cell_start.assign(static_cast<std::size_t>(cells) + 1, 0);
    // The range of cells a box touches, or false if it is wholly off the screen. The clamp catches
    // edges on or past the border: on 1920 wide, cells are 120, and x = 1920 would give column 16,
    // so it becomes 15.
    auto cell_range = [&](const HitTarget& h, int& x0, int& y0, int& x1, int& y1) {
        if (h.max.x < 0.0f || h.max.y < 0.0f || h.min.x > screen.x || h.min.y > screen.y) return false;
        x0 = std::clamp(static_cast<int>(h.min.x / s.cell.x), 0, s.cols - 1);
        y0 = std::clamp(static_cast<int>(h.min.y / s.cell.y), 0, s.rows - 1);
        x1 = std::clamp(static_cast<int>(h.max.x / s.cell.x), 0, s.cols - 1);
        y1 = std::clamp(static_cast<int>(h.max.y / s.cell.y), 0, s.rows - 1);
        return true;
    };
    int x0, y0, x1, y1;
    // First pass: counts the hits per cell, stored one place further on so that the running sum
    // turns them into starts. Counts 2, 0, 3 become 0, 2, 2, 5.
    for (const HitTarget& h : s.hits)
        if (cell_range(h, x0, y0, x1, y1))
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) ++s.cell_start[static_cast<std::size_t>(y * s.cols + x) + 1];
    for (int c = 0; c < cells; ++c) s.cell_start[static_cast<std::size_t>(c) + 1] += s.cell_start[static_cast<std::size_t>(c)];
    s.cell_items.resize(static_cast<std::size_t>(s.cell_start.back()));
    // A write position for each cell, beginning at its start; the closing total is left out.
    s.cell_fill.assign(s.cell_start.begin(), s.cell_start.end() - 1);
    // Second pass: must visit the same cells as the first or a list would overrun its share. Going
    // through the hits in order keeps each cell's list bottom first.
    for (std::size_t i = 0; i < s.hits.size(); ++i)
        if (cell_range(s.hits[i], x0, y0, x1, y1))
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    int& at = s.cell_fill[static_cast<std::size_t>(y * s.cols + x)];
                    s.cell_items[static_cast<std::size_t>(at++)] = static_cast<int>(i);
                }
}

const ScreenTree::HitTarget* ScreenTree::top_hit(glm::vec2 p) const {
    const Scratch& s = *scratch_;
    const glm::vec2 screen = s.cell * glm::vec2(static_cast<float>(s.cols), static_cast<float>(s.rows));
    // The grid covers only the screen; a point off it, or a build without a grid, goes through all
    // hits below.
    if (s.cols > 0 && p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y) {
        const int x = std::clamp(static_cast<int>(p.x / s.cell.x), 0, s.cols - 1);
        const int y = std::clamp(static_cast<int>(p.y / s.cell.y), 0, s.rows - 1);
        const std::size_t c = static_cast<std::size_t>(y * s.cols + x);
        for (int i = s.cell_start[c + 1]; i-- > s.cell_start[c];) {
            const HitTarget& h = s.hits[static_cast<std::size_t>(s.cell_items[static_cast<std::size_t>(i)])];
            // Sharing a cell only means the box is near, so the point still has to be tested.
            if (h.holds(p)) return &h;
        }
        return nullptr;
    }
    for (auto it = s.hits.rbegin(); it != s.hits.rend(); ++it)
        if (it->holds(p)) return &*it;
    return nullptr;
}

void ScreenTree::compute_reachable() {
    const std::size_t sources_begin = scratch_->sources_begin;
    for (std::size_t i = 0; i < sources_begin; ++i) {
        ScreenNode& n = nodes_[i];
        const HitTarget* top = top_hit(n.center());
        // Only the centre is tested. A 3D node needs no UI over it; a UI node needs the top hit to
        // be itself, an ancestor or a descendant, so a button under its own text counts as
        // reachable, but one under a sibling doesn't.
        n.reachable = n.in_world ? top == nullptr : top && related(top->object, n.object.get());
    }
    // An overlay takes the touches within its rect.
    for (std::size_t j = sources_begin; j < nodes_.size(); ++j) {
        const Rect cover = nodes_[j].rect;
        if (cover.size.x <= 0.0f || cover.size.y <= 0.0f) continue;
        // Covers everything listed before it, earlier source nodes included, but not itself. This
        // pass only takes reachability away, so it must follow the one above.
        for (std::size_t i = 0; i < j; ++i)
            if (nodes_[i].reachable && cover.contains(nodes_[i].center())) nodes_[i].reachable = false;
    }
}

}  // namespace engine
