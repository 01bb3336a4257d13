/*
 * Fills a world with a fixed 3D set and a UI canvas, with no random values, so repeated builds
 * place the same objects. Building only creates objects and sets their starting values; the motion
 * comes later, from two components whose update() runs as the world steps its frames. One derives
 * a capsule's position from an angle, the other writes the frame count into a text and a fill
 * amount it is handed here.
 */
#include "bench/standin_scene.h"

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace bench {
namespace {

// Moves one capsule on a circle every frame.
struct Circler : engine::Component {
    float phase = 0.0f;
    void update() override {
        phase += world().time().delta;
        // The position is worked out afresh from the angle, so errors do not build up and any
        // position set elsewhere is overwritten. The circle has radius 6 around (0, 1, 10).
        transform().set_position({6.0f * std::cos(phase), 1.0f, 6.0f * std::sin(phase) + 10.0f});
    }
};

// Updates the label and the progress bar every frame.
struct Hud : engine::Component {
    // Both references are tested before use, so a Hud with one of them unset still updates the
    // other.
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> bar;
    void update() override {
        const long long f = world().time().frame_count;
        if (label) label->text = "Frame " + std::to_string(f);
        // The remainder runs from 0 to 119, so dividing by 119 reaches exactly 1: frame 119 is
        // full, frame 120 empty again.
        if (bar) bar->set_fill_amount(static_cast<float>(f % 120) / 119.0f);
    }
};

}  // namespace

void build_standin_scene(engine::World& world) {
    auto* sun = world.create("Sun");
    sun->add_component<engine::DirectionalLight>();
    sun->transform().set_euler_angles({50.0f, -30.0f, 0.0f});

    auto* cam = world.create("Camera");
    cam->set_tag("MainCamera");
    cam->add_component<engine::Camera>();
    cam->transform().set_position({0.0f, 8.0f, -12.0f});
    // Aimed after being placed, because the direction depends on where the camera stands.
    cam->transform().look_at({0.0f, 0.0f, 10.0f});

    auto* ground = world.create("Ground");
    ground->add_component<engine::MeshRenderer>(engine::MeshShape::Plane, glm::vec4(0.45f, 0.75f, 0.35f, 1.0f));
    ground->transform().set_local_scale({60.0f, 1.0f, 60.0f});

    for (int i = 0; i < 40; ++i) {
        auto* box = world.create("Box" + std::to_string(i));
        const float hue = static_cast<float>(i) / 40.0f;
        box->add_component<engine::MeshRenderer>(engine::MeshShape::Box,
                                                 glm::vec4(0.5f + 0.5f * std::sin(hue * 6.28f), 0.6f, 1.0f - hue, 1.0f));
        // Ten columns by four rows, the row coming from integer division: box 23 is column 3, row
        // 2, at x = -6, z = 12.
        box->transform().set_position({-18.0f + 4.0f * static_cast<float>(i % 10), 0.5f, 4.0f * static_cast<float>(i / 10) + 4.0f});
    }
    for (int i = 0; i < 5; ++i) {
        auto* cap = world.create("Capsule" + std::to_string(i));
        cap->add_component<engine::MeshRenderer>(engine::MeshShape::Capsule, glm::vec4(1.0f, 0.5f, 0.2f, 1.0f));
        // 1.2566 is a fifth of a full turn in radians, which spaces the five capsules evenly; with
        // equal phases they would coincide.
        cap->add_component<Circler>()->phase = 1.2566f * static_cast<float>(i);
        cap->add_component<engine::BlobShadow>(0.5f, 0.4f)->rest_height = 1.0f;
    }

    engine::Canvas* canvas = engine::create_canvas(world, "Canvas");
    auto* hud = canvas->game_object().add_component<Hud>();
    auto* label = engine::create_ui_object(world, "Label", &canvas->game_object(), {400, 60}, {0, 300});
    auto* text = label->game_object().add_component<engine::Text>();
    text->font_size = 36;
    hud->label = text;
    auto* bar = engine::create_ui_object(world, "Progress", &canvas->game_object(), {600, 30}, {0, 240});
    auto* fill = bar->game_object().add_component<engine::Image>();
    fill->colour = {0.2f, 0.8f, 0.3f, 1.0f};
    fill->fill_method = engine::FillMethod::Horizontal;
    hud->bar = fill;
    for (int i = 0; i < 4; ++i) {
        // Centres at -450, -150, 150 and 450: with a width of 200, neighbours are 100 apart.
        auto* b = engine::create_ui_object(world, "Button" + std::to_string(i), &canvas->game_object(), {200, 64},
                                           {-450.0f + 300.0f * static_cast<float>(i), -300.0f});
        b->game_object().add_component<engine::Image>()->colour = {0.2f, 0.5f, 1.0f, 1.0f};
        b->game_object().add_component<engine::Button>();
        auto* t = engine::create_ui_object(world, "Label", &b->game_object(), {200, 64});
        t->game_object().add_component<engine::Text>()->text = "Button " + std::to_string(i + 1);
    }
}

}  // namespace bench
