#include "game/ads/popup_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/ads/pop_up_manager.h"

namespace game {
namespace {

// White rounded rectangle with a soft edge, tinted by the image colour. Drawn at a quarter of its
// size on the 720p canvas; the uniform scale keeps the corners round.
engine::SpriteRef rounded_sprite(int width, int height, float radius) {
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width * height * 4), 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({radius - px, px - (static_cast<float>(width) - radius), 0.0f});
            const float dy = std::max({radius - py, py - (static_cast<float>(height) - radius), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            (*pixels)[static_cast<std::size_t>((y * width + x) * 4 + 3)] = static_cast<std::uint8_t>(coverage * 255.0f);
        }
    auto s = std::make_shared<engine::Sprite>();
    s->width = width;
    s->height = height;
    s->rgba = std::move(pixels);
    return s;
}

// One translucent dark pixel: the backdrop's look lives in its sprite, so its colour stays white.
engine::SpriteRef dim_sprite() {
    auto s = std::make_shared<engine::Sprite>();
    s->width = 1;
    s->height = 1;
    s->rgba = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{20, 16, 48, 150});
    return s;
}

engine::Text* add_text(engine::World& world, const char* name, engine::GameObject* parent, glm::vec2 size,
                       glm::vec2 position, float font_size, glm::vec4 color, bool bold) {
    auto* rt = engine::create_ui_object(world, name, parent, size, position);
    auto* t = rt->game_object().add_component<engine::Text>();
    t->font_size = font_size;
    t->color = color;
    t->bold = bold;
    t->raycast_target = false;
    return t;
}

engine::Image* add_button(engine::World& world, const char* name, const char* label, engine::GameObject* parent,
                          glm::vec2 position, glm::vec4 color, std::function<void()> on_click) {
    static const engine::SpriteRef shape = rounded_sprite(55, 22, 9.0f);
    auto* rt = engine::create_ui_object(world, name, parent, {220.0f, 88.0f}, position);
    auto* image = rt->game_object().add_component<engine::Image>();
    image->sprite = shape;
    image->color = color;
    auto* button = rt->game_object().add_component<engine::Button>();
    button->target_image = engine::Ref<engine::Image>(image);
    button->on_click.add(std::move(on_click));
    auto* text = add_text(world, "Label", &rt->game_object(), {220.0f, 88.0f}, {0.0f, 0.0f}, 40.0f,
                          glm::vec4(1.0f), true);
    text->text = label;
    return image;
}

}  // namespace

PopUpManager* create_popup_canvas(engine::World& world) {
    engine::Canvas* canvas = engine::create_canvas(world, "PopupCanvas", popup_sort_order);
    engine::GameObject* root = &canvas->game_object();
    auto* manager = root->add_component<PopUpManager>();
    if (manager->destroyed()) return nullptr;
    canvas->match_width_or_height = 0.5f;
    engine::Ref<PopUpManager> m(manager);
    auto bind = [m](void (PopUpManager::*op)()) {
        return [m, op] {
            if (m) (m.get()->*op)();
        };
    };

    auto* backdrop_rt = engine::create_ui_object(world, "Popup", root);
    backdrop_rt->fill_parent();
    engine::GameObject* backdrop = &backdrop_rt->game_object();
    backdrop->add_component<engine::Image>()->sprite = dim_sprite();  // also keeps taps off the scene below

    auto* window_rt = engine::create_ui_object(world, "Window", backdrop, {800.0f, 460.0f});
    engine::GameObject* window = &window_rt->game_object();
    auto* panel = window->add_component<engine::Image>();
    panel->sprite = rounded_sprite(200, 115, 14.0f);
    panel->color = glm::vec4(1.0f, 0.93f, 0.55f, 1.0f);

    const glm::vec4 ink(0.27f, 0.16f, 0.55f, 1.0f);
    manager->popUpCanvas = engine::Ref<engine::GameObject>(backdrop);
    manager->popUpHeadingText =
        engine::Ref<engine::Text>(add_text(world, "Heading", window, {740.0f, 70.0f}, {0.0f, 165.0f}, 48.0f, ink, true));
    manager->popUpMessageText =
        engine::Ref<engine::Text>(add_text(world, "Message", window, {720.0f, 190.0f}, {0.0f, 25.0f}, 34.0f, ink, false));

    const glm::vec4 green(0.30f, 0.75f, 0.35f, 1.0f), red(0.93f, 0.36f, 0.38f, 1.0f), orange(1.0f, 0.62f, 0.2f, 1.0f),
        blue(0.25f, 0.6f, 0.95f, 1.0f);
    const float row = -150.0f;
    auto ref = [](engine::Image* i) { return engine::Ref<engine::Image>(i); };
    manager->okButton = ref(add_button(world, "OkButton", "OK", window, {0.0f, row}, blue, bind(&PopUpManager::OKPressed)));
    manager->appQuitYesButton =
        ref(add_button(world, "QuitYesButton", "Yes", window, {-140.0f, row}, green, bind(&PopUpManager::quitGame)));
    manager->appQuitNoButton =
        ref(add_button(world, "QuitNoButton", "No", window, {140.0f, row}, red, bind(&PopUpManager::appQuitNoPressed)));
    manager->rateYesButton = ref(
        add_button(world, "RateYesButton", "Yes", window, {-245.0f, row}, green, bind(&PopUpManager::RatingYesPressed)));
    manager->rateLaterButton = ref(
        add_button(world, "RateLaterButton", "Later", window, {0.0f, row}, orange, bind(&PopUpManager::RatingLaterPressed)));
    manager->rateNeverButton = ref(
        add_button(world, "RateNeverButton", "Never", window, {245.0f, row}, red, bind(&PopUpManager::RatingNeverPressed)));

    backdrop->set_active(false);
    return manager;
}

}  // namespace game
