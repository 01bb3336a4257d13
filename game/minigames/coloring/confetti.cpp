/*
 * Launches a pool of small images upward from around the object's anchor point and steps them
 * under gravity until each has aged out. The component's enabled flag is the running state:
 * awake() clears it, play() sets it after giving each piece a new launch, and update() clears it
 * in the first frame that finds no piece alive. Spent pieces are hidden, not destroyed, so a call
 * to play() in mid-burst restarts the same ones.
 */
#include "game/minigames/coloring/confetti.h"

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

namespace game::coloring {

namespace {

constexpr glm::vec4 kPaper[] = {ui_kit::colour::berry, ui_kit::colour::sea, ui_kit::colour::sun, ui_kit::colour::grass,
                                ui_kit::colour::grape, ui_kit::colour::orange};

}  // namespace

void Confetti::awake() { set_enabled(false); }

void Confetti::play() {
    engine::World& w = world();
    engine::Random& random = w.random();
    // `count` is read only while the pool is empty, so changing it after the pieces exist has no
    // effect.
    if (pieces_.empty()) {
        const engine::SpriteRef dot = ui_kit::rounded_sprite(24, 24, 12.0f);
        const engine::SpriteRef star = engine::named_sprite("emoji:⭐");
        for (int i = 0; i < count; ++i) {
            // Every third piece is a star: 12 of the default 36.
            const bool is_star = i % 3 == 0;
            engine::GameObject* o = w.create("Confetti " + std::to_string(i), &game_object());
            auto* rt = o->add_component<engine::RectTransform>();
            rt->size_delta = glm::vec2(is_star ? 56.0f : 22.0f);
            engine::Image* image = ui_kit::put_image(*o, is_star ? star : dot, is_star ? ui_kit::colour::white
                                                                                      : kPaper[i % std::size(kPaper)],
                                                     false);
            image->preserve_aspect = true;
            pieces_.push_back({engine::Ref<engine::Image>(image), {}, {}, 0.0f});
        }
    }
    for (Piece& p : pieces_) {
        // Up and out, within 50 degrees either side of straight up.
        const float a = random.range(-50.0f, 50.0f) * std::numbers::pi_v<float> / 180.0f;
        p.velocity = random.range(speed_min, speed_max) * glm::vec2(std::sin(a), std::cos(a));
        p.position = {random.range(-60.0f, 60.0f), random.range(-40.0f, 0.0f)};
        // Uneven starting ages keep the pieces from vanishing together: with the default life they
        // last 1.6 to 1.8 seconds.
        p.age = random.range(0.0f, 0.2f);
        if (engine::Image* image = p.image.get()) {
            image->game_object().set_active(true);
            image->game_object().get_component<engine::RectTransform>()->set_anchored_position(p.position);
        }
    }
    set_enabled(true);
}

void Confetti::update() {
    const float dt = world().time().delta;
    bool alive = false;
    for (Piece& p : pieces_) {
        engine::Image* image = p.image.get();
        if (!image || !image->game_object().active_self()) continue;
        p.age += dt;
        if (p.age >= seconds) {
            image->game_object().set_active(false);
            continue;
        }
        alive = true;
        // Velocity changes before position, and y points up here. Launched straight up at 900, a
        // piece peaks after about 0.8 seconds, some 370 units above its start.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        image->game_object().get_component<engine::RectTransform>()->set_anchored_position(p.position);
        image->color.a = std::clamp((seconds - p.age) * 3.0f, 0.0f, 1.0f);  // fades over the last third of a second
    }
    if (!alive) set_enabled(false);
}

}  // namespace game::coloring
