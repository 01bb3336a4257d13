/*
 * Makes a pool of UI pieces once and reuses it for each burst. make_pieces() has to run first and
 * leaves the pieces inactive; play() sends them out from the centre and sets the clock left_;
 * update() moves and fades them until that clock runs out, when hide_all() puts them away. While
 * left_ is at or below zero no burst is flying and update() returns at once.
 */
#include "game/minigames/lock/confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_kit.h"

namespace game {

void Confetti::make_pieces(int count, const std::vector<glm::vec4>& colours, float size) {
    const engine::SpriteRef round = ui_kit::rounded_sprite(16, 16, 8.0f);
    const engine::SpriteRef strip = ui_kit::rounded_sprite(24, 12, 3.0f);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = world().create("Piece " + std::to_string(i), &game_object());
        auto* rt = o->add_component<engine::RectTransform>();
        const bool is_strip = i % 2 == 0;
        rt->size_delta = is_strip ? glm::vec2(size * 1.5f, size * 0.75f) : glm::vec2(size);
        // Colours repeat in turn. An empty list falls back to one colour, which also keeps the
        // modulo from dividing by zero.
        const glm::vec4 colour = colours.empty() ? ui_kit::colour::sun : colours[static_cast<std::size_t>(i) % colours.size()];
        engine::Image* image = ui_kit::put_image(*o, is_strip ? strip : round, colour, false);
        o->set_active(false);
        pieces_.push_back({engine::Ref<engine::GameObject>(o), engine::Ref<engine::Image>(image), {}, {}, colour.a});
    }
}

void Confetti::play() {
    engine::Random& random = world().random();
    for (Piece& p : pieces_) {
        engine::GameObject* o = p.object.get();
        if (!o) continue;
        // Mostly upwards, so the pieces rise and rain down over the whole panel.
        const float angle = std::numbers::pi_v<float> * 0.5f + random.range(-1.25f, 1.25f);
        const float speed = random.range(speed_min, speed_max);
        p.position = glm::vec2(0.0f);
        // The angle lies between about 18 and 162 degrees, so its sine is positive and every piece
        // starts upwards.
        p.velocity = speed * glm::vec2(std::cos(angle), std::sin(angle));
        // The previous burst left the alpha faded.
        if (engine::Image* image = p.image.get()) image->color.a = p.alpha;
        o->get_component<engine::RectTransform>()->set_anchored_position(p.position);
        o->set_active(true);
    }
    left_ = seconds;
}

void Confetti::update() {
    if (left_ <= 0.0f) return;
    const float dt = world().time().delta;
    left_ -= dt;
    if (left_ <= 0.0f) {
        hide_all();
        return;
    }
    // With 1.8 seconds the fade begins at 0.6 left; at 0.3 left it is 0.5.
    const float fade = std::clamp(left_ / (seconds / 3.0f), 0.0f, 1.0f);
    for (Piece& p : pieces_) {
        engine::GameObject* o = p.object.get();
        if (!o) continue;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        o->get_component<engine::RectTransform>()->set_anchored_position(p.position);
        if (engine::Image* image = p.image.get()) image->color.a = p.alpha * fade;
    }
}

void Confetti::hide_all() {
    for (Piece& p : pieces_)
        if (engine::GameObject* o = p.object.get()) o->set_active(false);
}

}  // namespace game
