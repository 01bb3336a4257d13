/*
 * Turns a list of shapes into two images of equal size by measuring each pixel's signed distance
 * to each shape. The helper functions fill in the fields their kind needs; paint() then takes the
 * shapes in order, limits the work with bounds(), turns distance() into coverage and blends with
 * over(). Both images get the same coverage, which keeps them aligned. Blending stays in floats
 * until to_sprite() rounds once at the end. A new kind of shape needs a case in both bounds() and
 * distance().
 */
#include "game/minigames/coloring/vector_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/ui_kit.h"

namespace game::coloring {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// `p` in the frame of a shape centred at `c` and turned `angle` degrees clockwise (y down).
glm::vec2 local(glm::vec2 p, glm::vec2 c, float angle) {
    // Undoes the shape's turn so that distance() can treat it as upright. With an angle of 90, a
    // point directly below the centre, {0, 1}, becomes {1, 0}, on the shape's own x axis.
    const glm::vec2 d = p - c;
    const float s = std::sin(angle * kDegrees), k = std::cos(angle * kDegrees);
    return {d.x * k + d.y * s, -d.x * s + d.y * k};
}

float segment_distance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a, ap = p - a;
    const float l2 = glm::dot(ab, ab);
    // `h` is how far along the segment the nearest point lies. Clamping it gives strokes round
    // ends, and the test for zero length makes two equal points act as a dot.
    const float h = l2 > 0.0f ? std::clamp(glm::dot(ap, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * h);
}

// Exact for any simple polygon: the nearest edge, signed by the crossing count.
float polygon_distance(const std::vector<glm::vec2>& v, glm::vec2 p) {
    // Fewer than three corners enclose nothing, so the answer is "far outside"; this also protects
    // v[0] and size() - 1 below from an empty list.
    if (v.size() < 3) return 1e9f;
    // Distances stay squared inside the loop, so one square root at the end is enough.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // `j` trails `i` and starts at the last corner, so the closing edge is included.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The edge counts as crossed only if p.y lies between its ends, with the lower end
        // included and the upper one excluded, so a corner level with the point is not counted
        // twice. Each crossing on the tested side flips the sign; an odd number leaves it
        // negative, meaning inside.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

struct Bounds {
    glm::vec2 min, max;
};

// A loose box around the bare shape in design units; paint() adds the room for the outline. Too
// large costs time only, while too small would clip the shape.
Bounds bounds(const Shape& s) {
    switch (s.kind) {
        case Shape::Kind::Circle: return {s.centre - s.size.x, s.centre + s.size.x};
        case Shape::Kind::Ellipse: {
            // The larger radius covers the ellipse at any angle, so the turn can be ignored; the
            // box uses its half diagonal for the same reason.
            const float r = std::max(s.size.x, s.size.y);
            return {s.centre - r, s.centre + r};
        }
        case Shape::Kind::Box: {
            const float r = glm::length(s.size);
            return {s.centre - r, s.centre + r};
        }
        case Shape::Kind::Arc: return {s.centre - (s.size.x + s.width), s.centre + (s.size.x + s.width)};
        case Shape::Kind::Polygon:
        case Shape::Kind::Line: {
            // Starts inside out so that the first point sets both corners.
            Bounds b{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (glm::vec2 p : s.points) {
                b.min = glm::min(b.min, p);
                b.max = glm::max(b.max, p);
            }
            b.min -= s.width;
            b.max += s.width;
            return b;
        }
    }
    return {glm::vec2(0.0f), glm::vec2(0.0f)};
}

// Straight-alpha "over", in floats.
void over(float* dst, glm::vec4 src, float coverage) {
    const float a = src.a * coverage;
    // Besides saving work, this keeps `out_a` above zero for the division below.
    if (a <= 0.0f) return;
    const float out_a = a + dst[3] * (1.0f - a);
    // Colour is stored unmultiplied: white at half coverage over an empty pixel gives alpha 0.5
    // and full white, not grey, so soft edges do not darken.
    for (int k = 0; k < 3; ++k) dst[k] = (src[k] * a + dst[k] * dst[3] * (1.0f - a)) / out_a;
    dst[3] = out_a;
}

engine::SpriteRef to_sprite(const std::vector<float>& pixels, int w, int h) {
    std::vector<std::uint8_t> rgba(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(std::clamp(pixels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return ui_kit::pixel_sprite(w, h, std::move(rgba));
}

}  // namespace

Shape circle(glm::vec2 centre, float radius, glm::vec4 fill) {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.centre = centre;
    s.size = {radius, radius};
    s.fill = fill;
    return s;
}

Shape ellipse(glm::vec2 centre, glm::vec2 radii, float angle, glm::vec4 fill) {
    Shape s;
    s.kind = Shape::Kind::Ellipse;
    s.centre = centre;
    s.size = radii;
    s.angle = angle;
    s.fill = fill;
    return s;
}

Shape box(glm::vec2 centre, glm::vec2 half_size, float corner, glm::vec4 fill, float angle) {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.centre = centre;
    s.size = half_size;
    s.corner = corner;
    s.angle = angle;
    s.fill = fill;
    return s;
}

Shape polygon(std::vector<glm::vec2> corners, glm::vec4 fill) {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.points = std::move(corners);
    s.fill = fill;
    return s;
}

Shape ink_line(std::vector<glm::vec2> points, float width) {
    Shape s;
    s.kind = Shape::Kind::Line;
    s.points = std::move(points);
    s.width = width;
    s.fill = kInk;
    // This flag, not the fill, makes paint() use one dark stroke in both versions and leave out
    // the outline.
    s.ink = true;
    return s;
}

Shape ink_arc(glm::vec2 centre, float radius, float from, float to, float width) {
    Shape s;
    s.kind = Shape::Kind::Arc;
    s.centre = centre;
    s.size = {radius, radius};
    s.arc = {from, to};
    s.width = width;
    s.fill = kInk;
    s.ink = true;
    return s;
}

Shape ink_dot(glm::vec2 centre, float radius) {
    Shape s = circle(centre, radius, kInk);
    s.ink = true;
    return s;
}

float distance(const Shape& s, glm::vec2 p) {
    switch (s.kind) {
        case Shape::Kind::Circle: return glm::length(p - s.centre) - s.size.x;
        case Shape::Kind::Ellipse: {
            // Close to the true distance near the edge, which is all the painting reads.
            const glm::vec2 q = local(p, s.centre, s.angle);
            // `k0` is 1 on the edge and `k1` scales the result back to units. For radii {20, 10}
            // and a point at {30, 0}, k0 is 1.5 and k1 is 0.075, giving 10. At the exact centre k1
            // is 0, so the smaller radius is returned, negated.
            const float k0 = glm::length(q / s.size), k1 = glm::length(q / (s.size * s.size));
            return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(s.size.x, s.size.y);
        }
        case Shape::Kind::Box: {
            // Measures to a box shrunk by `corner`, then takes `corner` off again, which rounds
            // the corners. For half size {19, 32}, corner 5 and a point 24 to the right, q is {10,
            // -27} and the result 10 - 5 = 5. The corner should not exceed the smaller half size.
            const glm::vec2 q = glm::abs(local(p, s.centre, s.angle)) - s.size + s.corner;
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - s.corner;
        }
        case Shape::Kind::Polygon: return polygon_distance(s.points, p);
        case Shape::Kind::Line: {
            // With fewer than two points this stays huge, so nothing is painted.
            float d = 1e9f;
            for (std::size_t i = 0; i + 1 < s.points.size(); ++i)
                d = std::min(d, segment_distance(p, s.points[i], s.points[i + 1]));
            return d - s.width * 0.5f;
        }
        case Shape::Kind::Arc: {
            const glm::vec2 d = p - s.centre;
            float a = std::atan2(d.y, d.x) / kDegrees;
            // atan2 gives -180 to 180, so angles below the start are raised by a turn. For an arc
            // from 150 to 210, a point at -170 becomes 190 and is found inside.
            if (a < s.arc.x) a += 360.0f;
            if (a <= s.arc.y) return std::abs(glm::length(d) - s.size.x) - s.width * 0.5f;
            const auto end = [&](float deg) {
                return s.centre + s.size.x * glm::vec2(std::cos(deg * kDegrees), std::sin(deg * kDegrees));
            };
            // Beyond the sweep the nearer end point counts, which gives the stroke round caps.
            return std::min(glm::length(p - end(s.arc.x)), glm::length(p - end(s.arc.y))) - s.width * 0.5f;
        }
    }
    return 1e9f;
}

PaintedPicture paint(const VectorPicture& picture, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(picture.size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.size.y * scale)));
    std::vector<float> lines(std::size_t(w) * std::size_t(h) * 4, 0.0f), coloured = lines;
    const float half_outline = kOutline * 0.5f * scale;
    for (const Shape& s : picture.shapes) {
        const Bounds b = bounds(s);
        // The outline reaches half its width past the edge; the two extra pixels, converted to
        // design units, leave room for the soft rim.
        const float pad = kOutline + 2.0f / scale;
        const int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - pad) * scale)));
        const int y0 = std::max(0, static_cast<int>(std::floor((b.min.y - pad) * scale)));
        const int x1 = std::min(w, static_cast<int>(std::ceil((b.max.x + pad) * scale)));
        const int y1 = std::min(h, static_cast<int>(std::ceil((b.max.y + pad) * scale)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p{(float(x) + 0.5f) / scale, (float(y) + 0.5f) / scale};
                const float d = distance(s, p) * scale;  // pixels
                const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
                // A ramp one pixel wide smooths the edge: full at half a pixel inside, half on the
                // edge, none at half a pixel outside.
                const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (s.ink) {
                    over(&lines[i], kInk, inside);
                    over(&coloured[i], kInk, inside);
                    continue;
                }
                // White rather than empty, so that a shape hides the outlines of those beneath it
                // on the page to colour as well.
                over(&lines[i], glm::vec4(1.0f), inside);
                over(&coloured[i], s.fill, inside);
                // The outline straddles the edge and goes over the fill. At scale 2 `half_outline`
                // is 2.6 pixels, so the ink is solid up to 2.1 from the edge and gone by 3.1.
                const float edge = std::clamp(half_outline + 0.5f - std::abs(d), 0.0f, 1.0f);
                over(&lines[i], kInk, edge);
                over(&coloured[i], kInk, edge);
            }
    }
    return {to_sprite(lines, w, h), to_sprite(coloured, w, h)};
}

}  // namespace game::coloring
