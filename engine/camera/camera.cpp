/*
 * Picks the main camera and converts between world space and screen pixels. Both directions go
 * through view_projection(), so a ray cast from a pixel matches what is drawn there. Nothing is
 * cached: each call reads the transform and lens fields afresh.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// Null when no camera is active and enabled.
Camera* Camera::main(World& world) {
    Camera* fallback = nullptr;
    for (Camera* c : world.find_objects_of_type<Camera>()) {
        if (!c->is_active_and_enabled()) continue;
        if (c->game_object().compare_tag("MainCamera")) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

glm::mat4 Camera::view() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // The world is left-handed like the transforms: +x right, +y up, +z forward.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

float Camera::vertical_field_of_view(float aspect) const {
    if (!(keep_width_below_aspect > 0.0f) || !(aspect > 0.0f) || aspect >= keep_width_below_aspect) return field_of_view;
    // The view's width goes with tan(half angle) * aspect, so the tangent grows as the aspect
    // shrinks. With 60 degrees kept below aspect 1, a screen of 0.5 gives atan(0.577 * 2), about
    // 49, so 98 degrees.
    const float half = std::atan(std::tan(glm::radians(field_of_view) * 0.5f) * keep_width_below_aspect / aspect);
    // The max() keeps a field_of_view already above the cap from being narrowed.
    return std::min(glm::degrees(2.0f * half), std::max(field_of_view, most_field_of_view));
}

glm::mat4 Camera::projection(float aspect) const {
    if (orthographic) {
        const float h = orthographic_size;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, near_plane, far_plane);
    }
    return glm::perspectiveLH_NO(glm::radians(vertical_field_of_view(aspect)), aspect, near_plane, far_plane);
}

glm::mat4 Camera::view_projection(glm::vec2 screen) const {
    return projection(screen.y > 0 ? screen.x / screen.y : 1.0f) * view();
}

glm::vec3 Camera::screen_to_world(glm::vec2 p, glm::vec2 screen, float depth) const {
    const Ray r = screen_point_to_ray(p, screen);
    if (orthographic) return r.origin;
    // Depth runs along the ray from the near plane, so 0 gives a point on that plane.
    return r.origin + r.direction * depth;
}

Ray Camera::screen_point_to_ray(glm::vec2 p, glm::vec2 screen) const {
    // Pixel y runs down and ndc y up, hence the flip: pixel (0, 0) becomes (-1, 1). Both screen
    // sides must be non-zero.
    const glm::vec2 ndc{2.0f * p.x / screen.x - 1.0f, 1.0f - 2.0f * p.y / screen.y};
    const glm::mat4 inv = glm::inverse(view_projection(screen));
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    Ray r;
    r.origin = glm::vec3(a);
    r.direction = glm::normalize(glm::vec3(b - a));
    if (orthographic) {
        // The near plane lies near_plane in front of the eye; put the point in the eye's plane.
        r.origin -= r.direction * near_plane;
    }
    return r;
}

glm::vec3 Camera::world_to_screen(const glm::vec3& w, glm::vec2 screen) const {
    glm::vec4 c = view_projection(screen) * glm::vec4(w, 1.0f);
    const float dist = glm::dot(w - transform().position(), transform().forward());
    // A point level with a perspective eye has w near 0; this keeps the division finite. Behind
    // the eye z is negative, and x and y come out mirrored.
    if (std::abs(c.w) < 1e-6f) c.w = 1e-6f;
    const glm::vec3 ndc = glm::vec3(c) / c.w;
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y, dist};
}

}  // namespace engine
