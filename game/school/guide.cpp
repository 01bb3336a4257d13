#include "game/school/guide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/arrow.h"
#include "game/core/day_ids.h"
#include "game/core/palette.h"
#include "game/core/scene_kit.h"
#include "game/core/transcript.h"
#include "game/core/ui_kit.h"
#include "game/school/main_game_maganer.h"

namespace game {
namespace {

using engine::GameObject;
namespace kit = scene_kit;

// The edge pointer: a badge as big as the HUD's buttons, clear of them. The HUD keeps its top
// buttons above 240 canvas units from the top and its stick, sprint and jump buttons (and the
// banner under them) below 430 from the top, on a 720-unit high canvas.
constexpr glm::vec2 kBadge{150.0f, 150.0f};
constexpr float kEdgeMargin = 12.0f;
constexpr float kBadgeRaise = 25.0f;  // above the canvas's middle: the band's centre (335 from the top)
// Where the marker's middle stands above its destination's origin (the ring's and the pin's).
constexpr float kMarkerMiddle = 1.7f;
// The hand: one push of the stick, then one tap on the trail, each this long.
constexpr double kGestureSeconds = 1.4;
// The dot tapped: the third, the first that the child's own body does not stand in front of.
constexpr int kTapFrom = 2;

const char* picture_of(int task) {
    switch (task) {
    case task::ClassA:
    case task::ClassB: return "emoji:🏫";
    case task::Canteen: return "emoji:🍎";
    case task::FreezeTag: return "emoji:🌳";
    case task::BallSecondObject:
    case task::BallGame: return "emoji:⚽";
    case task::Race: return "emoji:🏃";
    case task::Auditorium: return "emoji:🎭";
    case task::Outside: return "emoji:☀️";
    case task::Library: return "emoji:📚";
    case task::Bus: return "emoji:🚌";
    default: return "emoji:⭐";
    }
}

void show(const engine::Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.get(); g && g->active_self() != shown) g->set_active(shown);
}

bool on_screen(glm::vec3 seen, glm::vec2 screen, float near) {
    return seen.z > near && seen.x >= 0.0f && seen.y >= 0.0f && seen.x <= screen.x && seen.y <= screen.y;
}

}  // namespace

void Guide::update() {
    MainGameMaganer* m = school.get();
    Arrow* arrow = m ? m->walking_arrow() : nullptr;
    GameObject* target = arrow ? arrow->Target.get() : nullptr;
    if (!target) {
        stop_walk();
        return;
    }
    if (target != walking_to_) {
        stop_walk();
        walking_to_ = target;
        since_laid_ = kRefreshSeconds;  // lay the trail in this frame
    }
    const float dt = world().time().delta;
    clock_ += dt;
    since_laid_ += dt;
    if (since_laid_ >= kRefreshSeconds) lay_trail(*arrow);
    watch_headway(dt);
    pulse(dt);
    // The pause panel covers the game: what is drawn over the HUD waits under it.
    const GameObject* pause = m->PanelPause.get();
    const bool covered = pause && pause->active_in_hierarchy();
    if (covered) {
        show(edge_pointer, false);
        show(hand, false);
        return;
    }
    place_edge_pointer(target->transform().position(), m->checkPointTriggerIndex);
    show(hand, hand_shown_);
    if (hand_shown_) show_hand_gesture();
}

void Guide::stop_walk() {
    for (int i = 0; i < shown_; ++i) show(dots[static_cast<std::size_t>(i)], false);
    shown_ = 0;
    show(edge_pointer, false);
    show(hand, false);
    walking_to_ = nullptr;
    to_go_ = best_ = std::numeric_limits<float>::infinity();
    lost_ = 0.0;
    next_reminder_ = kReminderSeconds;
    hand_shown_ = false;
    pulse_left_ = 0.0;
    clock_ = 0.0;
}

void Guide::lay_trail(Arrow& arrow) {
    const engine::NavMeshAgent* agent = arrow.Agent.get();
    const GameObject* child = school->Player.get();
    // The arrow plans again in every Animation phase that finds it moved, so a walking child's path is
    // pending at this point of most frames: the path planned last frame is the one to follow. Only the
    // first path to a new destination is waited for, the one before led elsewhere.
    if (!agent || !child || !agent->has_path() || (agent->path_pending() && !std::isfinite(to_go_))) return;
    // Nor is a path kept from the errand before, before the arrow has been aimed anew.
    const glm::vec3 asked = agent->destination() - arrow.Target->transform().position();
    if (asked.x * asked.x + asked.z * asked.z > 0.25f) return;
    since_laid_ = 0.0;
    std::vector<glm::vec3> way = agent->path_corners();
    way.insert(way.begin(), child->transform().position());
    float along = 0.0f, next = kFirstDot;
    int n = 0;
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const glm::vec3 a = way[i], b = way[i + 1];
        const float length = glm::length(b - a);
        while (n < kMostDots && n < static_cast<int>(dots.size()) && next <= along + length) {
            GameObject* dot = dots[static_cast<std::size_t>(n)].get();
            const glm::vec3 p = a + (b - a) * ((next - along) / length);
            dot->transform().set_position(p + glm::vec3(0.0f, kDotLift, 0.0f));
            show(dots[static_cast<std::size_t>(n)], true);
            ++n;
            next += kDotSpacing;
        }
        along += length;
    }
    for (int i = n; i < shown_; ++i) show(dots[static_cast<std::size_t>(i)], false);
    shown_ = n;
    to_go_ = along;
}

void Guide::watch_headway(float dt) {
    if (!std::isfinite(to_go_)) return;  // nothing measured yet
    if (!std::isfinite(best_) || to_go_ < best_ - kProgress) {
        best_ = to_go_;
        lost_ = 0.0;
        next_reminder_ = kReminderSeconds;
        hand_shown_ = false;
        return;
    }
    lost_ += dt;
    if (lost_ >= next_reminder_) {
        next_reminder_ += kReminderEverySeconds;
        pulse_left_ = kPulseSeconds;
        record(world(), "help", {{"kind", std::string("reminder")}});
        school->say_errand_again();
    }
    if (!hand_shown_ && lost_ >= kHandSeconds) {
        hand_shown_ = true;
        record(world(), "help", {{"kind", std::string("hand")}});
    }
}

void Guide::pulse(float dt) {
    if (pulse_left_ <= 0.0) return;
    pulse_left_ -= dt;
    // Two beats a second, swelling to half as big again; back to its size when the pulse is over.
    const float beat = static_cast<float>(std::sin(clock_ * 2.0 * 3.14159265358979));
    const float scale = pulse_left_ > 0.0 ? 1.0f + 0.5f * beat * beat : 1.0f;
    for (int i = 0; i < shown_; ++i) dots[static_cast<std::size_t>(i)]->transform().set_local_scale(glm::vec3(scale));
}

void Guide::place_edge_pointer(const glm::vec3& destination, int task) {
    GameObject* pointer = edge_pointer.get();
    const engine::Camera* camera = engine::Camera::main(world());
    if (!pointer || !camera) return;
    const glm::vec2 screen = world().service<engine::Screen>().size;
    const glm::vec3 middle = destination + glm::vec3(0.0f, kMarkerMiddle, 0.0f);
    if (on_screen(camera->world_to_screen(middle, screen), screen, camera->near_plane)) {
        show(edge_pointer, false);
        return;
    }
    // Seen from the camera, right of its view or left: behind it too, that is the shorter turn.
    const bool right = camera->transform().inverse_transform_point(middle).x >= 0.0f;
    auto* rt = pointer->get_component<engine::RectTransform>();
    const glm::vec2 side{right ? 1.0f : 0.0f, 0.5f};
    if (rt->anchor_min != side || !pointer->active_self()) {
        rt->set_anchors(side, side);
        rt->pivot = side;
        rt->set_anchored_position({right ? -kEdgeMargin : kEdgeMargin, kBadgeRaise});
        if (engine::Image* l = edge_arrow_left.get()) l->game_object().set_active(!right);
        if (engine::Image* r = edge_arrow_right.get()) r->game_object().set_active(right);
        if (auto* seen = pointer->get_component<engine::Accessible>()) seen->label = right ? "right" : "left";
    }
    if (engine::Image* picture = edge_picture.get()) {
        const char* wanted = picture_of(task);
        if (!picture->sprite || picture->sprite->name != wanted) picture->sprite = engine::named_sprite(wanted);
    }
    show(edge_pointer, true);
}

void Guide::show_hand_gesture() {
    GameObject* h = hand.get();
    if (!h) return;
    auto* rt = h->get_component<engine::RectTransform>();
    const double phase = std::fmod(clock_, 2.0 * kGestureSeconds);
    const float t = static_cast<float>(std::fmod(phase, kGestureSeconds) / kGestureSeconds);
    // Tapping the trail: the nearest dot on screen past the child's own body, pressed twice.
    if (phase >= kGestureSeconds) {
        const engine::Camera* camera = engine::Camera::main(world());
        const glm::vec2 screen = world().service<engine::Screen>().size;
        for (int i = std::min(kTapFrom, shown_ - 1); camera && i >= 0 && i < shown_; ++i) {
            const glm::vec3 seen = camera->world_to_screen(dots[static_cast<std::size_t>(i)]->transform().position(), screen);
            if (!on_screen(seen, screen, camera->near_plane)) continue;
            const float press = std::abs(std::sin(t * 2.0f * 3.14159265f)) * 0.08f * screen.y;
            rt->set_screen_position(glm::vec2(seen) + glm::vec2(0.0f, -0.08f * screen.y + press));
            return;
        }
    }
    // Pushing the stick up: from its middle to near its top edge, then let go.
    const GameObject* s = stick.get();
    if (!s || !s->active_in_hierarchy()) {
        h->set_active(false);
        return;
    }
    const engine::Rect base = s->get_component<engine::RectTransform>()->screen_rect();
    rt->set_screen_position(base.center() - glm::vec2(0.0f, base.size.y * 0.4f * std::min(1.0f, t * 1.6f)));
}

GameObject* build_guide(engine::World& world, MainGameMaganer* school, GameObject* stick) {
    GameObject* g = world.create("Guide");
    auto* guide = g->add_component<Guide>();
    guide->school = school;
    guide->stick = stick;
    for (int i = 0; i < Guide::kMostDots; ++i) {
        // A blue bead on a white disc: it stands out of the sand path and the grass alike, and the bead
        // still shows as a dot where the disc is seen edge-on far ahead.
        GameObject* dot = kit::shape(world, "TrailDot", g, engine::MeshShape::Cylinder, {}, {0.75f, 0.03f, 0.75f},
                                     colour::white);
        GameObject* bead = kit::shape(world, "Bead", dot, engine::MeshShape::Sphere, {0.0f, 0.12f, 0.0f},
                                      {0.46f, 0.26f, 0.46f}, colour::sea);
        for (GameObject* part : {dot, bead}) {
            auto* mesh = part->get_component<engine::MeshRenderer>();
            mesh->unlit = true;
            mesh->cast_shadow = false;
        }
        engine::Accessible* seen = ui_kit::mark(*dot, engine::ScreenRole::Guide, "trail");
        seen->label = std::to_string(i + 1);
        seen->local_center = {0.0f, 0.1f, 0.0f};
        seen->local_size = {0.75f, 0.25f, 0.75f};
        dot->set_active(false);
        guide->dots.emplace_back(dot);
    }

    // Over the HUD, so the hand is seen on the stick; nothing on it takes a touch.
    engine::Canvas* canvas = engine::create_canvas(world, "GuideCanvas", 11);
    canvas->expand = true;
    GameObject* root = &canvas->game_object();
    engine::Image* badge = kit::ui_image(world, "EdgePointer", root, {0.0f, 0.5f}, {kEdgeMargin, kBadgeRaise}, kBadge,
                                         colour::yellow);
    badge->sprite = ui_kit::rounded_sprite(static_cast<int>(kBadge.x), static_cast<int>(kBadge.y), kBadge.x * 0.5f);
    badge->raycast_target = false;
    GameObject* b = &badge->game_object();
    auto picture = [&](const char* name, const char* sprite, glm::vec2 at, float size) {
        engine::Image* p = kit::ui_image(world, name, b, {0.5f, 0.5f}, at, {size, size}, colour::white);
        p->sprite = engine::named_sprite(sprite);
        p->preserve_aspect = true;
        p->raycast_target = false;
        return p;
    };
    guide->edge_picture = picture("Picture", picture_of(-1), {0.0f, 0.0f}, 92.0f);
    guide->edge_arrow_left = picture("Left", "emoji:⬅️", {-44.0f, -44.0f}, 64.0f);
    guide->edge_arrow_right = picture("Right", "emoji:➡️", {44.0f, -44.0f}, 64.0f);
    ui_kit::mark(*b, engine::ScreenRole::Guide, "edge_pointer");
    b->set_active(false);
    guide->edge_pointer = b;

    engine::Image* hand = kit::ui_image(world, "HelpHand", root, {0.0f, 0.0f}, {}, {130.0f, 130.0f}, colour::white);
    hand->sprite = engine::named_sprite("emoji:👆");
    hand->preserve_aspect = true;
    hand->raycast_target = false;
    hand->rect_transform()->pivot = {0.45f, 1.0f};  // the fingertip
    ui_kit::mark(hand->game_object(), engine::ScreenRole::Image, "help_hand");
    hand->game_object().set_active(false);
    guide->hand = &hand->game_object();
    return g;
}

}  // namespace game
