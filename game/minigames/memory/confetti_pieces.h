#pragma once
// Confetti over a screen: a ParticleSystem on a UI object, whose particles this component shows as
// UI pieces drawn above the panel (the world's particle pass draws under every canvas). Add it to
// the particle system's object after the system, so that it runs after it in the Animation phase
// and shows the particles as they are this frame.
//
// The system's speeds, sizes and gravity are canvas units (y down, as on screen), laid out from
// the emitter: a piece sits at emitter + (particle - emitter) * the canvas scale. Each piece
// flutters (it narrows and widens as a paper turning in the air) and fades over its last third.
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

class ConfettiPieces : public engine::AnimatedComponent {
public:
    engine::Ref<engine::ParticleSystem> particles;
    // One image per particle the system can hold; hidden while unused.
    std::vector<engine::Ref<engine::Image>> pieces;

    // Makes `count` hidden pieces under `parent`, which should be drawn above what they fall on.
    void make_pieces(engine::GameObject& parent, int count);

    void animate(float dt) override;
};

}  // namespace game
