/*
 * Throws paper pieces up from the two bottom corners and lets them fall, flutter and fade. Build
 * makes the pieces once, hidden and with the component disabled; play launches them all afresh and
 * enables it; update moves them until time is up, then hides them and disables itself again.
 * Pieces and motion_ run in parallel by index.
 */
#include "game/minigames/color_pop/confetti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_kit.h"

namespace game::color_pop {

namespace {

constexpr float kFade = 0.5f;  // seconds at the end over which the pieces fade out

}  // namespace

Confetti* Confetti::build(engine::GameObject& object, int count, std::vector<glm::vec4> colours) {
    auto* confetti = object.add_component<Confetti>();
    confetti->colours = std::move(colours);
    const engine::SpriteRef paper = ui_kit::rounded_sprite(20, 28, 4.0f);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* piece = object.world().create("Confetti", &object);
        auto* rt = piece->add_component<engine::RectTransform>();
        rt->size_delta = i % 3 ? glm::vec2(16.0f, 24.0f) : glm::vec2(22.0f, 22.0f);
        rt->set_anchored_position({0.0f, 0.0f});
        confetti->pieces.emplace_back(ui_kit::put_image(*piece, paper, ui_kit::colour::white, false));
        piece->set_active(false);
    }
    confetti->set_enabled(false);
    return confetti;
}

void Confetti::play() {
    engine::Random& random = world().random();
    const auto* area = game_object().get_component<engine::RectTransform>();
    const glm::vec2 half = area ? area->size() * 0.5f : glm::vec2(640.0f, 360.0f);
    motion_.assign(pieces.size(), {});
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::Image* piece = pieces[i].get();
        if (!piece) continue;
        const bool left = i % 2 == 0;
        // Degrees above the horizontal, turned to radians: at 60 degrees and a speed of 800 a left
        // piece gets (400, 693) and a right one (-400, 693), so both sides fly inwards.
        const float angle = random.range(55.0f, 80.0f) * std::numbers::pi_v<float> / 180.0f;
        const float speed = random.range(700.0f, 1050.0f);
        motion_[i].velocity = {(left ? 1.0f : -1.0f) * std::cos(angle) * speed, std::sin(angle) * speed};
        motion_[i].spin = random.range(6.0f, 14.0f);
        motion_[i].phase = random.range(0.0f, 6.28f);
        glm::vec4 colour = colours.empty() ? ui_kit::colour::sun
                                           : colours[static_cast<std::size_t>(random.range(0, static_cast<int>(colours.size())))];
        // Overwrites the alpha too, which the last run's fade had lowered.
        piece->color = colour;
        engine::GameObject& o = piece->game_object();
        o.transform().set_local_position({(left ? -1.0f : 1.0f) * (half.x - 40.0f), -half.y + 40.0f, 0.0f});
        o.transform().set_local_scale(glm::vec3(1.0f));
        o.set_active(true);
    }
    elapsed_ = 0.0f;
    set_enabled(true);
}

void Confetti::update() {
    const float dt = world().time().delta;
    elapsed_ += dt;
    const bool over = elapsed_ >= seconds;
    // Full until the last half second: with seconds at 2, it is 1 up to 1.5, then 0.5 at 1.75.
    const float alpha = std::clamp((seconds - elapsed_) / kFade, 0.0f, 1.0f);
    for (std::size_t i = 0; i < pieces.size() && i < motion_.size(); ++i) {
        engine::Image* piece = pieces[i].get();
        if (!piece) continue;
        engine::GameObject& o = piece->game_object();
        if (over) {
            o.set_active(false);
            continue;
        }
        Motion& m = motion_[i];
        m.velocity.y -= gravity * dt;
        // The share of speed lost grows with the frame's length, 1.8 percent at 0.02 s; the inner
        // limit keeps a very long frame from turning the velocity round.
        m.velocity *= 1.0f - std::min(1.0f, 0.9f * dt);  // paper slows in the air
        engine::Transform& t = o.transform();
        t.set_local_position(t.local_position() + glm::vec3(m.velocity * dt, 0.0f));
        // Width swings between 0.2 and 1 of full, like a sheet turning over, and never reaches
        // zero; phase keeps the pieces out of step.
        t.set_local_scale({std::abs(std::cos(m.phase + m.spin * elapsed_)) * 0.8f + 0.2f, 1.0f, 1.0f});
        piece->color.a = alpha;
    }
    if (over) set_enabled(false);
}

}  // namespace game::color_pop
