/*
 * Throws a burst of confetti images over a UI rect and animates them until the last has run its
 * life. play() makes the pieces if needed, then gives each one a fresh velocity, position and age
 * and enables the component. From then on update() moves, fades and hides them by age, and
 * disables the component once none is left. The pool of pieces is the state the two share: a
 * hidden piece is skipped by update() and picked up again by the next play().
 */
#include "game/minigames/screen_confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_kit.h"

namespace game {

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void ScreenConfetti::awake() { set_enabled(false); }

void ScreenConfetti::make_pieces() {
    // A filled pool is kept as it is, so count, shapes and the fixed colours must be set before
    // the first call; later changes to them do not reach pieces already made.
    if (!pieces_.empty()) return;
    engine::World& w = world();
    const Shape fallback{ui_kit::rounded_sprite(16, 16, 8.0f), glm::vec2(20.0f), true};
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // The remainder deals the shapes round in turn: with 3 shapes, piece 7 takes shape 7 % 3 =
        // 1. An empty list must be caught first, since a remainder by zero is undefined.
        const Shape& shape = shapes.empty() ? fallback : shapes[n % shapes.size()];
        engine::GameObject* o = w.create("Confetti " + std::to_string(i), &game_object());
        auto* rt = o->add_component<engine::RectTransform>();
        rt->size_delta = shape.size;
        const glm::vec4 colour = !shape.tinted     ? colour::white
                                 : colours.empty() ? colour::sun
                                                   : colours[n % colours.size()];
        engine::Image* image = ui_kit::put_image(*o, shape.sprite, colour, false);
        image->preserve_aspect = !shape.tinted;
        o->set_active(false);
        pieces_.push_back({engine::Ref<engine::Image>(image)});
    }
}

void ScreenConfetti::play() {
    make_pieces();
    engine::Random& random = world().random();
    const auto* area = game_object().get_component<engine::RectTransform>();
    const glm::vec2 half = area ? area->size() * 0.5f : glm::vec2(0.0f);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        engine::Image* image = p.image.get();
        if (!image) continue;
        if (launch == Launch::Centre) {
            const float a = random.range(-spread, spread) * kDegree;
            // The angle is measured from straight up, so sine gives x and cosine gives y: 0
            // degrees flies straight up, positive angles lean right.
            p.velocity = random.range(speed_min, speed_max) * glm::vec2(std::sin(a), std::cos(a));
            p.position = {random.range(scatter_min.x, scatter_max.x), random.range(scatter_min.y, scatter_max.y)};
        } else {
            const bool left = i % 2 == 0;
            const float a = random.range(corner_angle_min, corner_angle_max) * kDegree;
            const float speed = random.range(speed_min, speed_max);
            p.velocity = {(left ? 1.0f : -1.0f) * std::cos(a) * speed, std::sin(a) * speed};
            // Even pieces start bottom left and odd ones bottom right; the x signs here and in the
            // velocity are opposite, so both sides fly inwards.
            p.position = {(left ? -1.0f : 1.0f) * (half.x - inset), -half.y + inset};
        }
        // Age counts towards the piece's life, so a jittered piece also vanishes earlier.
        p.age = start_jitter > 0.0f ? random.range(0.0f, start_jitter) : 0.0f;
        if (flutter) {
            p.spin = random.range(6.0f, 14.0f);
            p.phase = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
        }
        if (random_colours && !colours.empty())
            image->colour = colours[static_cast<std::size_t>(random.range(0, static_cast<int>(colours.size())))];
        // The last burst may have left the piece faded out, so its alpha is restored.
        image->colour.a = 1.0f;
        engine::GameObject& o = image->game_object();
        o.transform().set_local_scale(glm::vec3(1.0f));
        o.get_component<engine::RectTransform>()->set_anchored_position(p.position);
        o.set_active(true);
    }
    set_enabled(true);
}

void ScreenConfetti::update() {
    const float dt = world().time().delta;
    bool alive = false;
    for (Piece& p : pieces_) {
        engine::Image* image = p.image.get();
        if (!image || !image->game_object().active_self()) continue;
        engine::GameObject& o = image->game_object();
        p.age += dt;
        if (p.age >= seconds) {
            o.set_active(false);
            continue;
        }
        alive = true;
        p.velocity.y -= gravity * dt;
        // Capping the share at 1 stops a long frame from reversing the velocity. With drag 2 and a
        // step of 0.1 s, 0.8 of the speed remains.
        if (drag > 0.0f) p.velocity *= 1.0f - std::min(1.0f, drag * dt);
        p.position += p.velocity * dt;
        o.get_component<engine::RectTransform>()->set_anchored_position(p.position);
        // The width swings between 0.2 and 1, so a turning piece never narrows to nothing.
        if (flutter) o.transform().set_local_scale({std::abs(std::cos(p.phase + p.spin * p.age)) * 0.8f + 0.2f, 1.0f, 1.0f});
        // With seconds 1.8 and fade 0.6, a piece aged 1.5 has alpha 0.3 / 0.6 = 0.5. The test on
        // fade also avoids a division by zero.
        image->colour.a = fade > 0.0f ? std::clamp((seconds - p.age) / fade, 0.0f, 1.0f) : 1.0f;
    }
    if (!alive) set_enabled(false);
}

}  // namespace game
