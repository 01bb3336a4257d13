#pragma once
// A camera component: perspective or orthographic, looking down its object's +z.
// The main camera is the enabled camera on an active object tagged "MainCamera" (else the first one).
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    bool orthographic = false;
    float field_of_view = 60.0f;     // vertical, degrees
    // On a screen narrower than this aspect (width / height; a phone held upright) the vertical view
    // widens so that the view across stays what it is at this aspect, up to most_field_of_view:
    // what is beside the camera's target stays in sight. 0 keeps field_of_view on every screen.
    float keep_width_below_aspect = 0.0f;
    static constexpr float most_field_of_view = 110.0f;
    // field_of_view as widened for `aspect`.
    float vertical_field_of_view(float aspect) const;
    float orthographic_size = 5.0f;  // half the view height in world units
    float near_plane = 0.1f;
    float far_plane = 500.0f;
    glm::vec4 background{0.53f, 0.81f, 0.98f, 1.0f};
    int depth = 0;                    // drawing order when several are enabled

    static Camera* main(World& world);

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    glm::mat4 view_projection(glm::vec2 screen_size) const;

    // Screen pixels (origin top-left) and a depth: for orthographic cameras the z is ignored and the
    // point lies on the camera's near plane; for perspective ones it is the distance along the view.
    glm::vec3 screen_to_world(glm::vec2 screen_point, glm::vec2 screen_size, float depth = 0.0f) const;
    // x, y in screen pixels (origin top-left), z the distance in front of the camera.
    glm::vec3 world_to_screen(const glm::vec3& world_point, glm::vec2 screen_size) const;
    Ray screen_point_to_ray(glm::vec2 screen_point, glm::vec2 screen_size) const;
};

}  // namespace engine
