#pragma once
// A soft dark disc on the ground under an object: the cheap shadow of a character or a ball. The
// renderer draws every enabled one on an active object after the opaque meshes, all in one draw,
// blended and without writing depth, a little above `ground` so it never fights the surface it
// lies on. The disc follows the object's x and z and its horizontal scale; as the object rises
// above its resting height (a jump, a hop) the disc shrinks and fades a little.
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class RenderScene;

class BlobShadow : public Component {
public:
    BlobShadow() = default;
    BlobShadow(float r, float o) : radius(r), opacity(o) {}

    float radius = 0.4f;        // metres at scale 1, resting
    float opacity = 0.4f;       // darkness of the middle, resting; 0 draws nothing
    float ground = 0.0f;        // world height of the surface the disc lies on
    float rest_height = 0.0f;   // the object's height above `ground` at rest (a ball's centre: its radius)
    float fade_height = 1.5f;   // metres above resting where the disc is smallest and faintest

    ~BlobShadow() override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class RenderScene;
    RenderScene* draw_scene_ = nullptr;  // the list it is on, while enabled
    std::size_t draw_slot_ = 0;
};

// How far above `ground` the disc lies: clear of the painted lines and sand on the school's
// ground (up to 5 cm), too little to see as floating.
inline constexpr float blob_shadow_lift = 0.06f;
// At fade_height and above, the share of its resting size and darkness the disc keeps.
inline constexpr float blob_shadow_high_size = 0.7f;
inline constexpr float blob_shadow_high_opacity = 0.45f;

struct BlobShadowDisc {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    float opacity = 0.0f;  // 0: nothing to draw
};

// The disc as it lies now, from the object's world transform.
BlobShadowDisc blob_shadow_disc(const BlobShadow& shadow);

}  // namespace engine
