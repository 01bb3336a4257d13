#include "game/core/arrow_facing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"

namespace game {

void ArrowFacing::awake() {
    rest_ = transform().local_position();
    size_ = transform().local_scale();
}

void ArrowFacing::late_update() {
    engine::GameObject* holder = game_object().parent();
    const engine::Camera* camera = engine::Camera::main(world());
    if (!holder || !camera) return;
    engine::Transform& body = transform();
    const engine::Transform& frame = holder->transform();
    const glm::vec3 eye = frame.inverse_transform_point(camera->transform().position());

    // Fit under the top of the screen first, so the face is turned from where the body ends up.
    glm::vec3 place = rest_;
    const glm::vec2 screen = world().service<engine::Screen>().size;
    const glm::vec3 top = glm::vec3(frame.local_to_world() * glm::vec4(rest_ + glm::vec3(0.0f, kReach, 0.0f), 1.0f));
    const glm::vec3 seen = camera->world_to_screen(top, screen);
    const float limit = kTopMargin * screen.y;
    if (seen.z > camera->near_plane && seen.y < limit && screen.y > 0.0f) {
        // Pixels per unit of height at that distance, from the vertical field of view.
        const float per_unit = screen.y / (2.0f * seen.z * std::tan(glm::radians(camera->field_of_view) * 0.5f));
        const float drop = std::min(kMostDrop, (limit - seen.y) / std::max(per_unit, 1e-3f));
        place.y -= drop;
    }
    if (place != body.local_position()) body.set_local_position(place);

    // The face towards the camera, leaning up; the tip the arrow's +z kept within that face.
    // A camera pressed up to it would see nothing else: it shrinks away as the camera comes close.
    const glm::vec3 to_eye = eye - place;
    const float near = std::clamp((glm::length(to_eye) - kGoneWithin) / kShrinkOver, 0.0f, 1.0f);
    if (body.local_scale() != size_ * near) body.set_local_scale(size_ * near);
    if (glm::dot(to_eye, to_eye) < 1e-8f) return;
    const glm::vec3 face = glm::normalize(glm::normalize(to_eye) + glm::vec3(0.0f, kUpLean, 0.0f));
    glm::vec3 tip = glm::vec3(0.0f, 0.0f, 1.0f) - face.z * face;
    if (glm::dot(tip, tip) < 1e-6f) return;  // the tip straight at the camera: keep the last turn
    tip = glm::normalize(tip);
    const glm::vec3 side = glm::cross(face, tip);
    const glm::quat turn = glm::quat_cast(glm::mat3(side, face, tip));
    body.set_local_rotation(turn);
}

}  // namespace game
