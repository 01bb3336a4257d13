/*
 * Draws the game's shapes and ten-frames pixel by pixel in code and caches the sprites.
 * inside_shape() is the one definition of each form: draw() samples it for coverage, and
 * near_edge() probes it again around a point to find rims and outlines. A change to a form there
 * therefore changes its fill, rim and outline together.
 */
#include "game/minigames/sort_match/shape_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/ui_kit.h"

namespace game::sort_match {

namespace {

// Crossing-number test; the polygon may be concave (the star).
bool inside_polygon(const std::vector<glm::vec2>& poly, glm::vec2 p) {
    bool in = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested too.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        // Comparing both ends with the same strict test counts a shared corner once and skips
        // level edges, so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// A star's corners, outer and inner in turn.
std::vector<glm::vec2> star_corners(int points, float radius, float inner_radius, float start_degrees) {
    std::vector<glm::vec2> out;
    const int n = points * 2;
    // Five points give ten corners 36 degrees apart: from 90 degrees, corner 0 is the outer tip at
    // the top and corner 1 an inner one at 126 degrees.
    for (int i = 0; i < n; ++i) {
        const float r = i % 2 == 1 ? inner_radius : radius;
        const float a = (start_degrees + 360.0f * static_cast<float>(i) / static_cast<float>(n)) *
                        std::numbers::pi_v<float> / 180.0f;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Built once, because inside_shape() asks for it many times per pixel.
const std::vector<glm::vec2>& star() {
    static const std::vector<glm::vec2> s = star_corners(5, 0.98f, 0.42f, 90.0f);
    return s;
}

bool in_box(float x, float y, float half_w, float half_h) { return std::abs(x) <= half_w && std::abs(y) <= half_h; }

constexpr int kSamples = 3;           // per axis, for smooth edges
constexpr float kOutline = 0.13f;     // outline width, in form units
constexpr float kRim = 0.09f;         // a solid piece's rim
constexpr float kRimShade = 0.72f;
constexpr float kOutlineFill = 0.22f;  // the faint inside of an outline

// Whether the point lies within `width` of the form's edge, on the inside.
bool near_edge(ShapeForm form, float x, float y, float width) {
    // The diagonals are scaled by 0.7071 so that all eight probes reach equally far. The caller
    // must already know that the point is inside, as an outside point would mostly count as near
    // the edge.
    static const std::array<glm::vec2, 8> directions = {glm::vec2{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                                        {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                                        {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    for (const glm::vec2 d : directions)
        if (!inside_shape(form, x + d.x * width, y + d.y * width)) return true;
    return false;
}

engine::SpriteRef draw(ShapeForm form, ShapeStyle style, int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 0);
    const float samples = static_cast<float>(kSamples * kSamples);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            float alpha = 0.0f, shade = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The three samples per axis sit at 1/6, 1/2 and 5/6 of the pixel.
                    const float px = (static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / kSamples);
                    const float py = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples);
                    const float x = 2.0f * px / static_cast<float>(size) - 1.0f;
                    // y is flipped because row 0 holds the top of the form, where y is near 1.
                    const float y = 1.0f - 2.0f * py / static_cast<float>(size);
                    if (!inside_shape(form, x, y)) continue;
                    if (style == ShapeStyle::Solid) {
                        alpha += 1.0f;
                        shade += near_edge(form, x, y, kRim) ? kRimShade : 1.0f;
                    } else {
                        const bool edge = near_edge(form, x, y, kOutline);
                        // A pixel wholly in the faint inside averages 0.22 and is stored as alpha
                        // 56.
                        alpha += edge ? 1.0f : kOutlineFill;
                        shade += 1.0f;
                    }
                }
            // Pixels with no sample inside stay fully clear, which also keeps the division by
            // alpha below from being by zero.
            if (alpha <= 0.0f) continue;
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
            // Shade is averaged over the inside samples alone, so an edge pixel gets clearer
            // without getting darker. With 6 of 9 samples inside, 3 of them in the rim, grey is (3
            // * 0.72 + 3) / 6 = 0.86 and alpha 6 / 9.
            const std::uint8_t grey = byte(style == ShapeStyle::Solid ? shade / alpha : 1.0f);
            std::uint8_t* p = pixels.data() + static_cast<std::size_t>((row * size + col) * 4);
            p[0] = p[1] = p[2] = grey;
            p[3] = byte(alpha / samples);
        }
    return ui_kit::pixel_sprite(size, size, std::move(pixels));
}

}  // namespace

bool inside_shape(ShapeForm form, float x, float y) {
    switch (form) {
        case ShapeForm::Circle: return x * x + y * y <= 0.88f * 0.88f;
        case ShapeForm::Square: {
            // Slightly rounded corners, still plainly a square.
            const float dx = std::max(std::abs(x) - 0.72f, 0.0f), dy = std::max(std::abs(y) - 0.72f, 0.0f);
            // Past 0.72 on both axes the point must lie within 0.08 of the corner's centre: (0.79,
            // 0.79) is cut off, (0.79, 0.5) is kept.
            return in_box(x, y, 0.8f, 0.8f) && dx * dx + dy * dy <= 0.08f * 0.08f;
        }
        case ShapeForm::Triangle: return inside_polygon({{0.0f, 0.9f}, {-0.95f, -0.75f}, {0.95f, -0.75f}}, {x, y});
        case ShapeForm::Star: return inside_polygon(star(), {x, y});
        case ShapeForm::Heart: {
            // Scales and lowers the heart curve to fit the box: on the middle line it runs from y
            // = -0.92 up to the notch at 0.68.
            const float hx = x * 1.25f, hy = (y + 0.12f) * 1.25f;
            const float a = hx * hx + hy * hy - 1.0f;
            return a * a * a - hx * hx * hy * hy * hy <= 0.0f;
        }
        case ShapeForm::Diamond: return std::abs(x) / 0.68f + std::abs(y) / 0.95f <= 1.0f;
        case ShapeForm::Rectangle: return in_box(x, y, 0.95f, 0.5f);
        case ShapeForm::Moon: {
            // The crescent is a disc with a smaller one, centred up and to the right, cut out of
            // it, so its thick side is at the lower left.
            const float cx = x - 0.42f, cy = y - 0.22f;
            return x * x + y * y <= 0.88f * 0.88f && cx * cx + cy * cy > 0.7f * 0.7f;
        }
        case ShapeForm::Arrow:
            // The shaft ends at x = 0.12 and the head starts at 0.05; the overlap leaves no gap
            // between them.
            return in_box(x + 0.4f, y, 0.52f, 0.27f) ||
                   inside_polygon({{0.05f, 0.78f}, {0.05f, -0.78f}, {0.95f, 0.0f}}, {x, y});
        case ShapeForm::Plus: return in_box(x, y, 0.3f, 0.88f) || in_box(x, y, 0.88f, 0.3f);
    }
    return false;
}

engine::SpriteRef shape_sprite(ShapeForm form, ShapeStyle style, int size) {
    static std::map<std::tuple<ShapeForm, ShapeStyle, int>, engine::SpriteRef> made;
    // A missing key makes an empty entry that is filled below; entries are never removed, so each
    // size asked for stays in memory.
    engine::SpriteRef& s = made[{form, style, size}];
    if (!s) s = draw(form, style, size);
    return s;
}

// A count of 0 or less gives ten rings and 10 or more gives ten full dots, though each count is
// cached apart.
engine::SpriteRef ten_frame_sprite(int count) {
    constexpr int kDot = 30, kColumns = 5, kRows = 2;
    constexpr int w = kDot * kColumns, h = kDot * kRows;
    constexpr float radius = 12.0f, ring = 3.0f;
    static std::map<int, engine::SpriteRef> made;
    engine::SpriteRef& s = made[count];
    if (s) return s;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Cells are numbered along the top row, then the bottom: pixel (95, 40) is in column 3
            // of row 1, which is index 8.
            const int index = (y / kDot) * kColumns + x / kDot;
            const float cx = static_cast<float>(x % kDot) + 0.5f - kDot * 0.5f;
            const float cy = static_cast<float>(y % kDot) + 0.5f - kDot * 0.5f;
            const float d = std::sqrt(cx * cx + cy * cy);
            // The half pixel gives a soft edge one pixel wide: full up to 11.5 from the centre,
            // half at 12, nothing from 12.5.
            float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // The smaller of the disc and the hole's complement leaves a band from 9 to 12, which
            // is also drawn fainter than a full dot.
            if (index >= count) coverage = std::min(coverage, std::clamp(d - (radius - ring) + 0.5f, 0.0f, 1.0f));
            std::uint8_t* p = pixels.data() + static_cast<std::size_t>((y * w + x) * 4);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(coverage * (index >= count ? 150.0f : 255.0f));
        }
    s = ui_kit::pixel_sprite(w, h, std::move(pixels));
    return s;
}

}  // namespace game::sort_match
