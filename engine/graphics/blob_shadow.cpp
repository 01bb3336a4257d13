/*
 * Turns a shadow component and its object's world matrix into the disc to draw. Nothing is kept
 * between calls, and a disc left at its defaults means there is nothing to draw.
 */
#include "engine/graphics/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

BlobShadowDisc blob_shadow_disc(const BlobShadow& shadow) {
    BlobShadowDisc disc;
    // Written as negated comparisons so that a NaN radius or opacity also ends here.
    if (!(shadow.radius > 0.0f) || !(shadow.opacity > 0.0f)) return disc;
    const glm::mat4 m = shadow.transform().local_to_world();
    // The size across the ground: the object's own x and z scale, whatever way it is turned.
    const float scale = 0.5f * (glm::length(glm::vec3(m[0])) + glm::length(glm::vec3(m[2])));
    const float rise = m[3].y - shadow.ground - shadow.rest_height;
    // Example: a rise of 0.75 with fade_height 1.5 gives 0.5, so the disc keeps 0.85 of its size
    // and 0.725 of its darkness.
    const float high = shadow.fade_height > 0.0f ? std::clamp(rise / shadow.fade_height, 0.0f, 1.0f) : 0.0f;
    disc.centre = {m[3].x, shadow.ground + blob_shadow_lift, m[3].z};
    disc.radius = shadow.radius * scale * (1.0f + (blob_shadow_high_size - 1.0f) * high);
    disc.opacity = std::min(shadow.opacity, 1.0f) * (1.0f + (blob_shadow_high_opacity - 1.0f) * high);
    if (!std::isfinite(disc.radius) || !(disc.radius > 0.0f)) disc = {};
    return disc;
}

}  // namespace engine
