/*
 * Builds a one-card message screen and runs a small blocking loop of its own to show it. Each turn
 * passes window events to a private world, steps that world by the real time elapsed, checks for a
 * dismissing press, then draws.
 */
#include "app/window_notice.h"

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/core/palette.h"

namespace app {
namespace {

constexpr glm::vec2 kLayout{800.0f, 300.0f};  // canvas units; the whole of it stays in sight
constexpr float kFontSize = 30.0f;
constexpr auto kFrame = std::chrono::milliseconds(16);  // nothing moves: no faster than the display

}  // namespace

void build_notice(engine::World& world, const std::string& words) {
    engine::Canvas* canvas = engine::create_canvas(world, "Notice");
    canvas->reference_resolution = kLayout;
    // The 720 by 270 window that run_window opens for a refusal has this layout's shape, so
    // everything shrinks evenly there, to 0.9.
    canvas->expand = true;
    engine::GameObject* root = &canvas->game_object();

    engine::RectTransform* card = engine::create_ui_object(world, "Card", root);
    // Anchored to opposite corners with no extra size, the card follows its parent's size whatever
    // the window's shape.
    card->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    card->size_delta = {0.0f, 0.0f};
    card->game_object().add_component<engine::Image>()->colour = game::colour::cream;

    // 720 by 240 units, so long words wrap before they reach the layout's edges.
    engine::RectTransform* box = engine::create_ui_object(world, "Words", root, kLayout - glm::vec2(80.0f, 60.0f));
    auto* text = box->game_object().add_component<engine::Text>(words);
    text->font_size = kFontSize;
    text->colour = game::colour::ink;
}

void show_notice(engine::SdlBackend& backend, const std::string& words) {
    // Separate from the caller's world, which neither advances nor receives these events
    // meanwhile.
    engine::World world;
    build_notice(world, words);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (backend.pump_events(world)) {
        const auto now = std::chrono::steady_clock::now();
        // Measured from the start rather than summed from frames, so slow frames cannot prolong
        // the notice.
        if (now - start >= std::chrono::duration<double>(notice_seconds)) break;
        world.frame(std::chrono::duration<float>(now - last).count());
        last = now;
        // Read after the frame, which samples what pump_events delivered.
        const engine::Input& input = world.service<engine::Input>();
        using engine::Key;
        if (input.pointer_down() || input.key_down(Key::Escape) || input.key_down(Key::Enter) ||
            input.key_down(Key::Space))
            break;
        backend.present(world);
        // Paces the loop even where vsync is off, as in the small refusal window.
        std::this_thread::sleep_for(kFrame);
    }
}

}  // namespace app
