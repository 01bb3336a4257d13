#pragma once
// A picture made of shapes, painted once as a colouring-book page (every shape white inside a dark
// outline) and once coloured (each shape its own colour inside the same outline), so the two
// versions line up pixel for pixel. Shapes are painted in order, later ones on top; "ink" shapes
// (a smile, a window's cross) are dark strokes in both. Coordinates are design units, y down.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/sprite.h"

namespace game::coloring {

struct Shape {
    enum class Kind { Circle, Ellipse, Box, Polygon, Line, Arc };
    Kind kind = Kind::Circle;
    glm::vec4 fill{1.0f};
    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};   // Circle, Arc: the radius in x; Ellipse: the radii; Box: the half size
    float angle = 0.0f;     // Ellipse, Box: turned this many degrees clockwise
    float corner = 0.0f;    // Box: the corners' radius
    float width = 0.0f;     // Line, Arc: the stroke's width
    glm::vec2 arc{0.0f};    // Arc: from and to, degrees clockwise from the right
    std::vector<glm::vec2> points;  // Polygon: its corners; Line: the points it joins
    bool ink = false;
};

Shape circle(glm::vec2 centre, float radius, glm::vec4 fill);
Shape ellipse(glm::vec2 centre, glm::vec2 radii, float angle, glm::vec4 fill);
Shape box(glm::vec2 centre, glm::vec2 half_size, float corner, glm::vec4 fill, float angle = 0.0f);
Shape polygon(std::vector<glm::vec2> corners, glm::vec4 fill);
Shape ink_line(std::vector<glm::vec2> points, float width);
Shape ink_arc(glm::vec2 centre, float radius, float from, float to, float width);
Shape ink_dot(glm::vec2 centre, float radius);

struct VectorPicture {
    std::string name;             // what it shows, in words
    glm::vec2 size{360.0f, 240.0f};  // design units
    std::vector<Shape> shapes;
};

struct PaintedPicture {
    engine::SpriteRef lines;     // the page to colour
    engine::SpriteRef coloured;  // the same picture in colour
};

inline constexpr glm::vec4 kInk{0.16f, 0.13f, 0.22f, 1.0f};
inline constexpr float kOutline = 2.6f;  // design units

// Signed distance from `p` to the shape's edge in design units, negative inside.
float distance(const Shape& shape, glm::vec2 p);

// Both versions at `scale` pixels per design unit; transparent outside the shapes.
PaintedPicture paint(const VectorPicture& picture, float scale);

}  // namespace game::coloring
