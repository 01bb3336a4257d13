#include "game/minigames/color_pop/color_pop_panels.h"

#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/ui_kit.h"
#include "game/minigames/color_pop/color_object_script.h"
#include "game/minigames/color_pop/color_pop_manager.h"
#include "game/minigames/color_pop/pop_pictures.h"
#include "game/minigames/screen_confetti.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ScreenRole;
using color_pop::kKinds;

// Canvas units; what a finger taps is at least 88 across at 1280x720.
constexpr float kBalloonWidth = 120.0f, kBalloonHeight = 168.0f;
constexpr float kShapeSize = 130.0f;

// Pool sizes and speeds (canvas units per second): a balloon takes 6 to 9 s to rise through the
// screen and a shape 8 to 12 s to cross it, so that a few like the target are always in sight. The
// shapes' pool is smaller than the screen could hold, so some generation steps show nothing.
struct PopSettings {
    int pool = 0;
    float min_speed = 0.0f, max_speed = 0.0f;
};
constexpr PopSettings kBalloonSettings{18, 100.0f, 160.0f};
constexpr PopSettings kShapeSettings{12, 120.0f, 190.0f};

// A lane's two ends, each placed from an anchor point across the screen's width (0 its left edge,
// 1 its right, 0.5 its middle) and at the height's middle, in canvas units from there.
struct Lane {
    glm::vec2 from, to;
    float from_edge = 0.5f, to_edge = 0.5f;
};

constexpr glm::vec2 kScreen{1280.0f, 720.0f};
constexpr float kGroundHeight = 104.0f;
constexpr glm::vec2 kCard{176.0f, 208.0f};
constexpr float kCardMargin = 16.0f;
constexpr float kCardRim = 6.0f;
constexpr float kHudButtonsWidth = 120.0f;  // the school HUD's Pause and objective buttons, from the right
constexpr glm::vec2 kBar{640.0f, 52.0f};
constexpr int kConfettiPieces = 60;

// What differs between the two lessons.
struct Scene {
    const char* name;
    glm::vec4 backdrop;
    glm::vec4 ground;
    bool replace_sprite;
    PopSettings settings;
    glm::vec2 size;                                  // of a drifting object
    const char* tag;                                 // of a drifting object
    ScreenRole target_role;                          // of the target in the corner
    engine::SpriteRef (*picture)(int kind);
    const char* (*label)(int kind);
    std::vector<Lane> lanes;  // start and end anchors
    std::vector<std::pair<const char*, glm::vec3>> decor;  // emoji and place (x, y, size), under the objects
    std::vector<std::pair<const char*, glm::vec3>> ground_decor;  // on the ground, over the objects
};

const char* balloon_label(int kind) { return color_pop::balloon_looks()[static_cast<std::size_t>(kind)].label; }
const char* shape_label(int kind) { return color_pop::shape_looks()[static_cast<std::size_t>(kind)].label; }

// Balloons rise through eight lanes clear of the target card, from below the screen to above it,
// leaning a little left or right.
std::vector<Lane> balloon_lanes() {
    std::vector<Lane> out;
    const float below = -0.5f * kScreen.y - kBalloonHeight * 0.6f, above = 0.5f * kScreen.y + kBalloonHeight * 0.6f;
    for (int i = 0; i < 8; ++i) {
        const float x = -380.0f + 130.0f * static_cast<float>(i);
        out.push_back({{x, below}, {x + (i % 2 ? -50.0f : 50.0f), above}});
    }
    return out;
}

// Shapes cross in four rows between the objective bar's height and the ground, the rows taking turns
// in direction, each twice with a different slope. They come and go a little inside the screen's
// edges, whatever its shape, so every shape is whole while it shows; the top row keeps between the
// target card and the HUD's buttons down the right edge, which would hide it.
std::vector<Lane> shape_lanes() {
    std::vector<Lane> out;
    const float half = 0.5f * kShapeSize, inset = half + 8.0f;
    const float past_card = kCardMargin + kCard.x + kCardRim + inset;
    const float short_of_buttons = kHudButtonsWidth + inset;
    const float rows[] = {150.0f, 40.0f, -65.0f, -165.0f};
    for (int i = 0; i < 4; ++i) {
        const bool rightwards = i % 2 == 0;
        const glm::vec2 l{i == 0 ? past_card : inset, rows[i]}, r{i == 0 ? -short_of_buttons : -inset, rows[i]};
        const glm::vec2 slope{0.0f, 25.0f};
        if (rightwards) {
            out.push_back({l, r, 0.0f, 1.0f});
            out.push_back({l - slope, r + slope, 0.0f, 1.0f});
        } else {
            out.push_back({r, l, 1.0f, 0.0f});
            out.push_back({r - slope, l + slope, 1.0f, 0.0f});
        }
    }
    return out;
}

Scene balloon_scene() {
    return {"BalloonPopPanel",
            {0.62f, 0.85f, 1.0f, 1.0f},
            colour::screen_grass,
            true,
            kBalloonSettings,
            {kBalloonWidth, kBalloonHeight},
            "balloon",
            ScreenRole::Balloon,
            color_pop::balloon_sprite,
            balloon_label,
            balloon_lanes(),
            {{"emoji:☁️", {-260.0f, 210.0f, 150.0f}},
             {"emoji:☁️", {420.0f, 60.0f, 190.0f}},
             {"emoji:☁️", {-20.0f, -40.0f, 130.0f}},
             {"emoji:☀️", {300.0f, 230.0f, 140.0f}}},
            {{"emoji:🌷", {-520.0f, -300.0f, 70.0f}},
             {"emoji:🌼", {-430.0f, -318.0f, 56.0f}},
             {"emoji:🌷", {520.0f, -305.0f, 70.0f}},
             {"emoji:🌼", {590.0f, -322.0f, 56.0f}}}};
}

Scene shape_scene() {
    return {"ShapeTapPanel",
            {0.93f, 0.94f, 0.99f, 1.0f},
            {0.80f, 0.62f, 0.42f, 1.0f},
            false,
            kShapeSettings,
            {kShapeSize, kShapeSize},
            "shape",
            ScreenRole::Image,
            color_pop::shape_sprite,
            shape_label,
            shape_lanes(),
            {},
            {{"emoji:🧸", {-540.0f, -300.0f, 80.0f}}, {"emoji:🪁", {560.0f, -300.0f, 80.0f}}}};
}

GameObject* placed(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at,
                   glm::vec2 anchor = glm::vec2(0.5f)) {
    engine::RectTransform* rt = engine::create_ui_object(parent.world(), name, &parent, size);
    rt->set_anchors(anchor, anchor);
    rt->set_anchored_position(at);
    return &rt->game_object();
}

void emoji(GameObject& parent, const char* name, glm::vec3 place) {
    GameObject* o = placed(parent, "Decor", {place.z, place.z}, {place.x, place.y});
    ui_kit::put_image(*o, engine::named_sprite(name), colour::white, false)->preserve_aspect = true;
}

engine::Prefab drifting_object(const Scene& s, int kind) {
    const std::string label = s.label(kind);
    return {label, [size = s.size, tag = std::string(s.tag), picture = s.picture, label, kind](GameObject& o) {
                auto* rt = o.add_component<engine::RectTransform>();
                rt->size_delta = size;
                rt->set_anchored_position({0.0f, 0.0f});
                ui_kit::put_image(o, picture(kind), colour::white);
                auto* script = o.add_component<ColorObjectScript>();
                script->objectNo = kind;
                engine::Accessible* mark = ui_kit::mark(o, ScreenRole::Balloon, tag);
                mark->label = label;
                script->mark = engine::Ref<engine::Accessible>(mark);
            }};
}

// The card in the top left corner with one hidden picture per kind; start shows the target's.
void target_card(GameObject& hud, const Scene& s, ColorPopManager& manager) {
    const glm::vec2 corner{kCardMargin + 0.5f * kCard.x, -kCardMargin - 0.5f * kCard.y};
    GameObject* rim = placed(hud, "TargetRim", kCard + glm::vec2(2.0f * kCardRim), corner, {0.0f, 1.0f});
    ui_kit::put_image(*rim, ui_kit::rounded_sprite(94, 110, 24.0f), colour::sun, false);
    GameObject* card = placed(hud, "TargetCard", kCard, corner, {0.0f, 1.0f});
    // The card takes taps: what drifts under it cannot be seen, so it cannot be popped either.
    ui_kit::put_image(*card, ui_kit::rounded_sprite(88, 104, 20.0f), colour::white);
    for (int kind = 0; kind < kKinds; ++kind) {
        GameObject* t = placed(*card, std::string("Target ") + s.label(kind), s.size, {0.0f, 0.0f});
        ui_kit::put_image(*t, s.picture(kind), colour::white, false);
        ui_kit::mark(*t, s.target_role, "target")->label = s.label(kind);
        t->set_active(false);
        manager.targets.emplace_back(t);
    }
}

// The bar's track, its fill and the cup at its full end, all directly under `hud`, so that moving
// the fill's parent last puts the whole of it over the drifting objects.
void progress_bar(GameObject& hud, ColorPopManager& manager) {
    const glm::vec2 at{0.0f, 0.5f * kGroundHeight};
    GameObject* track = placed(hud, "BarTrack", kBar + glm::vec2(12.0f), at, {0.5f, 0.0f});
    ui_kit::put_image(*track, ui_kit::rounded_sprite(326, 32, 16.0f), colour::ink, false);
    GameObject* back = placed(hud, "BarBack", kBar, at, {0.5f, 0.0f});
    ui_kit::put_image(*back, ui_kit::rounded_sprite(320, 26, 13.0f), colour::cream, false);
    GameObject* fill = placed(hud, "Bar", kBar, at, {0.5f, 0.0f});
    engine::Image* bar = ui_kit::put_image(*fill, ui_kit::rounded_sprite(320, 26, 13.0f), colour::screen_orange, false);
    bar->fill_method = engine::FillMethod::Horizontal;
    bar->fill_origin = 0;
    manager.fillBar = engine::Ref<engine::Image>(bar);
    manager.progressMark = engine::Ref<engine::Accessible>(ui_kit::mark(*fill, ScreenRole::Image, "progress"));
    // A cup, not a star: a star is one of the shapes to find.
    GameObject* goal = placed(hud, "Goal", {88.0f, 88.0f}, at + glm::vec2(0.5f * kBar.x + 34.0f, 0.0f), {0.5f, 0.0f});
    ui_kit::put_image(*goal, engine::named_sprite("emoji:🏆"), colour::white, false)->preserve_aspect = true;
}

engine::Prefab make_panel(const Scene& s) {
    return {s.name, [s](GameObject& root) {
                engine::World& world = root.world();
                // Also laid out as a plain element when placed inside another canvas (tests do).
                root.add_component<engine::RectTransform>()->fill_parent();
                auto* canvas = root.add_component<engine::Canvas>();
                canvas->sort_order = kPopPanelSortOrder;
                canvas->match_width_or_height = 0.5f;
                // The backdrop takes the taps that miss, so none reaches the classroom below.
                ui_kit::put_image(root, nullptr, s.backdrop);

                GameObject* game = ui_kit::add_stretched(world, "ColorPopManager", &root, {0.0f, 0.0f}, {1.0f, 1.0f});
                auto* manager = game->add_component<ColorPopManager>();
                manager->replaceSprite = s.replace_sprite;
                manager->amountOfPoolObjects = s.settings.pool;
                manager->minSpeed = s.settings.min_speed;
                manager->maxSpeed = s.settings.max_speed;
                manager->balloonPopClip = engine::ClipLibrary::shared().get("pop");
                manager->victoryClip = engine::ClipLibrary::shared().get("cheer");
                for (const auto& [name, place] : s.decor) emoji(*game, name, place);
                for (int kind = 0; kind < kKinds; ++kind) {
                    manager->balloons.push_back(drifting_object(s, kind));
                    if (s.replace_sprite) manager->poppedBalloons.push_back(color_pop::burst_sprite(kind));
                }
                for (std::size_t i = 0; i < s.lanes.size(); ++i) {
                    const Lane& lane = s.lanes[i];
                    manager->randomStartPositions.emplace_back(placed(*game, "Start " + std::to_string(i), {0.0f, 0.0f},
                                                                      lane.from, {lane.from_edge, 0.5f}));
                    manager->respectiveEndPositions.emplace_back(placed(*game, "End " + std::to_string(i), {0.0f, 0.0f},
                                                                        lane.to, {lane.to_edge, 0.5f}));
                }

                GameObject* hud = ui_kit::add_stretched(world, "Hud", game, {0.0f, 0.0f}, {1.0f, 1.0f});
                // The ground hides what is behind it, and keeps taps off it.
                GameObject* ground = ui_kit::add_stretched(world, "Ground", hud, {0.0f, 0.0f}, {1.0f, 0.0f});
                ground->get_component<engine::RectTransform>()->size_delta = {0.0f, 2.0f * kGroundHeight};
                // Rounded only at its two ends: a low hill across the bottom.
                ui_kit::put_image(*ground, ui_kit::rounded_sprite(256, 64, 32.0f), s.ground);
                for (const auto& [name, place] : s.ground_decor) emoji(*hud, name, place);
                progress_bar(*hud, *manager);
                target_card(*hud, s, *manager);
                GameObject* burst = ui_kit::add_stretched(world, "Confetti", hud, {0.0f, 0.0f}, {1.0f, 1.0f});
                auto* confetti = burst->add_component<ScreenConfetti>();
                confetti->count = kConfettiPieces;
                const engine::SpriteRef paper = ui_kit::rounded_sprite(20, 28, 4.0f);
                confetti->shapes = {{paper, {22.0f, 22.0f}}, {paper, {16.0f, 24.0f}}, {paper, {16.0f, 24.0f}}};
                confetti->colours = {colour::sun,          colour::berry, colour::sea,
                                     colour::screen_grass, colour::grape, colour::screen_orange};
                confetti->random_colours = true;
                confetti->seconds = 2.0f;
                confetti->fade = 0.5f;
                confetti->speed_min = 700.0f;
                confetti->speed_max = 1050.0f;
                confetti->gravity = 900.0f;
                confetti->drag = 0.9f;  // paper slows in the air
                confetti->launch = ScreenConfetti::Launch::BottomCorners;
                confetti->flutter = true;
                confetti->make_pieces();
                manager->confetti = engine::Ref<ScreenConfetti>(confetti);
            }};
}

}  // namespace

engine::Prefab make_balloon_pop_panel() { return make_panel(balloon_scene()); }
engine::Prefab make_shape_tap_panel() { return make_panel(shape_scene()); }

}  // namespace game
