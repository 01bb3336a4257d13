#pragma once
// What a 3D object looks like, as plain data the renderer reads: a primitive shape in the object's
// local space (unit size, scaled by the transform), a colour, and an optional label drawn on it
// (a sign on a building), and the sun. Components never call the renderer: while enabled they are on
// the world's RenderScene, which the renderer walks.
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class RenderScene;

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Cone };

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshShape s, glm::vec4 c) : shape(s), colour(c) {}

    MeshShape shape = MeshShape::Box;
    glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
    // Local offset and size of the shape inside the object (so colliders and looks can differ).
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool cast_shadow = true;
    bool unlit = false;
    // Drawn with its colour's alpha times this: a camera fades what stands between it and its
    // target without touching the colour the game set.
    float fade = 1.0f;
    float alpha() const { return colour.a * fade; }

    ~MeshRenderer() override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class RenderScene;
    RenderScene* draw_scene_ = nullptr;  // the list it is on, while enabled
    std::size_t draw_slot_ = 0;
};

// A text sign drawn in the world, facing the object's -z (towards a viewer in front of it).
class WorldLabel : public Component {
public:
    std::string text;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 background{0.1f, 0.3f, 0.7f, 1.0f};
    float height = 0.6f;  // letter height in world units

    ~WorldLabel() override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class RenderScene;
    RenderScene* draw_scene_ = nullptr;
    std::size_t draw_slot_ = 0;
};

// The scene's sun and sky. With several enabled, the first in hierarchy order lights the scene.
class DirectionalLight : public Component {
public:
    glm::vec3 colour{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    float ambient = 0.35f;  // how much of the colour reaches faces turned away from the light
    glm::vec4 sky_top{0.35f, 0.62f, 0.95f, 1.0f};
    glm::vec4 sky_horizon{0.78f, 0.9f, 1.0f, 1.0f};

    ~DirectionalLight() override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class RenderScene;
    RenderScene* draw_scene_ = nullptr;
    std::size_t draw_slot_ = 0;
};

}  // namespace engine
