/*
 * Mirrors the particles of a ParticleSystem onto a fixed pool of UI images. make_pieces fills the
 * pool beforehand; animate then pairs image i with particle i, sets its place, size, flutter and
 * fade, and hides the images left over.
 */
#include "game/minigames/memory/confetti_pieces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/ui_kit.h"

namespace game {

void ConfettiPieces::make_pieces(engine::GameObject& parent, int count) {
    const engine::SpriteRef paper = ui_kit::rounded_sprite(8, 12, 2.0f);
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* rt = engine::create_ui_object(world(), "Piece " + std::to_string(i), &parent);
        pieces.emplace_back(ui_kit::put_image(rt->game_object(), paper, colour::white, false));
        rt->game_object().set_active(false);
    }
}

void ConfettiPieces::animate(float) {
    const engine::ParticleSystem* system = particles.get();
    const engine::Canvas* canvas = engine::Canvas::root_of(game_object());
    const float scale = canvas ? canvas->scale_factor() : 1.0f;
    const glm::vec3 emitter = system ? system->transform().position() : glm::vec3(0.0f);
    const std::size_t alive = system ? system->particles().size() : 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::Image* piece = pieces[i].get();
        if (!piece) continue;
        engine::GameObject& o = piece->game_object();
        // Without a system `alive` is 0, so each piece ends here and `system` is not dereferenced
        // below.
        if (i >= alive) {
            if (o.active_self()) o.set_active(false);
            continue;
        }
        const engine::Particle& p = system->particles()[i];
        if (!o.active_self()) o.set_active(true);
        // The cone of directions is 3D: its depth only makes some pieces fly slower on screen.
        const glm::vec3 at = emitter + (p.position - emitter) * scale;
        o.transform().set_position({at.x, at.y, 0.0f});
        o.get_component<engine::RectTransform>()->size_delta = glm::vec2(p.size, p.size * 1.6f);
        // The absolute cosine runs between 0 and 1, so the width goes from a quarter to full. The
        // rate is 5 to 11 radians per unit of age, by index, which keeps neighbouring pieces out
        // of step.
        const float turn = std::abs(std::cos(p.age * (5.0f + static_cast<float>(i % 7))));
        o.transform().set_local_scale({0.25f + 0.75f * turn, 1.0f, 1.0f});
        const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
        piece->colour = p.colour;
        // A piece of lifetime 1.5 at age 1.2 has 0.2 of its life left, so its alpha is multiplied
        // by 0.6. A lifetime of 0 counts as no life left and draws nothing.
        piece->colour.a *= std::min(1.0f, life * 3.0f);
    }
}

}  // namespace game
