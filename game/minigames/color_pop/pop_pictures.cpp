/*
 * Shapes here are callables from a point to a distance in design pixels (negative inside, y down),
 * and Painter turns such distances into soft-edged layers of colour. A draw function lays its
 * layers back to front into the Painter's premultiplied buffer, then sprite() converts that to
 * straight-alpha bytes. The public getters go through made_once, which draws a picture on first
 * request and keeps it in a static array for later calls. The box given to a fill only limits the
 * work, so it has to contain the visible part of the shape and its soft edge.
 */
#include "game/minigames/color_pop/pop_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "game/core/ui_kit.h"

namespace game::color_pop {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const vec4 kInk{0.16f, 0.12f, 0.24f, 1.0f};
const vec4 kString{0.38f, 0.36f, 0.44f, 1.0f};

// A kind is an index into this table, so reordering it changes what the kind numbers draw: kind 2
// is the yellow smiley.
const std::array<BalloonLook, kKinds> kBalloons{{
    {"red balloon with dots", {0.91f, 0.17f, 0.21f, 1.0f}, Pattern::Dots},
    {"blue balloon with stripes", {0.17f, 0.43f, 0.93f, 1.0f}, Pattern::Stripes},
    {"yellow balloon with a smiley face", {1.0f, 0.82f, 0.13f, 1.0f}, Pattern::Face},
    {"green balloon with a star", {0.18f, 0.68f, 0.28f, 1.0f}, Pattern::Star},
    {"purple balloon with a heart", {0.58f, 0.31f, 0.86f, 1.0f}, Pattern::Heart},
    {"orange balloon with zigzags", {1.0f, 0.53f, 0.09f, 1.0f}, Pattern::Zigzag},
}};

const std::array<ShapeLook, kKinds> kShapes{{
    {"red circle", {0.91f, 0.20f, 0.24f, 1.0f}, Form::Circle},
    {"blue square", {0.18f, 0.45f, 0.93f, 1.0f}, Form::Square},
    {"green triangle", {0.20f, 0.70f, 0.30f, 1.0f}, Form::Triangle},
    {"yellow star", {1.0f, 0.80f, 0.10f, 1.0f}, Form::Star},
    {"purple heart", {0.60f, 0.33f, 0.87f, 1.0f}, Form::Heart},
    {"orange diamond", {1.0f, 0.55f, 0.10f, 1.0f}, Form::Diamond},
}};

vec4 shade(vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// --- distances ---------------------------------------------------------------------------------

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// Close enough to the true distance near the edge, which is all the soft edge needs.
float ellipse(vec2 p, vec2 c, vec2 r) {
    // Dividing by the radii turns the ellipse into a unit circle; scaling back by the smaller
    // radius is exact along the short axis and too small along the long one. With radii 12 and 18,
    // a point 9 pixels beyond the lower end gives (1.5 - 1) * 12 = 6. Both radii must be non-zero.
    const vec2 q = (p - c) / r;
    return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

float rounded_box(vec2 p, vec2 c, vec2 half, float radius) {
    // Measures from a box shrunk by the corner radius, then takes the radius off again, which
    // rounds the corners. For half 108 and radius 16, the middle of the right edge has q = (16,
    // -92), giving 16 + 0 - 16 = 0.
    const vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(vec2 p, vec2 a, vec2 b) {
    const vec2 pa = p - a, ba = b - a;
    // h is how far along a-b the nearest point lies; clamping it to 0..1 makes the ends round. The
    // two points must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// A line through the points, `width` thick, with round ends.
float polyline(vec2 p, std::span<const vec2> points, float width) {
    float d = 1e9f;
    for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, segment(p, points[i - 1], points[i]));
    return d - 0.5f * width;
}

// Any simple polygon, either winding.
float polygon(vec2 p, std::span<const vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge flips the sign when it crosses the horizontal line through p on one particular
        // side of p; an odd number of flips leaves it negative, meaning inside. Pairing >= with <
        // keeps two edges that meet exactly on that line from both counting for one crossing.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A star of `points` spikes, the first straight up: the point is turned onto the spike nearest it
// and mirrored onto that spike's right half, whose only edge runs from the tip to the valley.
class Star {
public:
    Star(vec2 centre, int points, float outer, float inner)
        : c_(centre), sector_(2.0f * std::numbers::pi_v<float> / static_cast<float>(points)), tip_(0.0f, -outer),
          valley_(inner * vec2(std::sin(0.5f * sector_), -std::cos(0.5f * sector_))) {
        for (int k = 0; k < points; ++k) turns_.push_back({std::cos(sector_ * k), std::sin(sector_ * k)});
    }

    float operator()(vec2 p) const {
        vec2 q = p - c_;
        // Clockwise from straight up, as the spikes are counted.
        float a = std::atan2(q.x, -q.y);
        if (a < 0.0f) a += 2.0f * std::numbers::pi_v<float>;
        // Rounding picks the nearest spike, and the remainder wraps the last half sector back to
        // the first: with five spikes, 350 degrees / 72 rounds to 5, which becomes 0.
        const auto k = static_cast<std::size_t>(std::lround(a / sector_)) % turns_.size();
        const vec2 t = turns_[k];
        q = {t.x * q.x + t.y * q.y, -t.y * q.x + t.x * q.y};  // turned back by k spikes
        q.x = std::abs(q.x);
        const vec2 e = valley_ - tip_, w = q - tip_;
        // The star's centre gives a positive cross product here, so positive means the inner side
        // of the edge.
        const float side = e.x * w.y - e.y * w.x;
        return segment(q, tip_, valley_) * (side > 0.0f ? -1.0f : 1.0f);
    }

private:
    vec2 c_;
    float sector_;
    vec2 tip_, valley_;
    std::vector<vec2> turns_;
};

// A heart `size` pixels across the lobes' reach, its tip at `tip`.
float heart(vec2 p, vec2 tip, float size) {
    const float s = size / 1.2f;  // the unit heart spans about -0.6 .. 0.6
    vec2 q{std::abs(p.x - tip.x) / s, (tip.y - p.y) / s};
    float d;
    // Above the line x + y = 1 the outline is a circle around (0.25, 0.75) with radius about
    // 0.354, so a lobe reaches about 0.604 sideways.
    if (q.y + q.x > 1.0f) {
        d = glm::length(q - vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
    } else {
        // a is the squared distance to the notch at (0, 1) where the lobes meet; m is the offset
        // from the straight flank x = y, clamped at the tip. Points above the flank are inside.
        const float a = glm::dot(q - vec2(0.0f, 1.0f), q - vec2(0.0f, 1.0f));
        const vec2 m = q - 0.5f * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(a, glm::dot(m, m))) * (q.x - q.y < 0.0f ? -1.0f : 1.0f);
    }
    return d * s;
}

// --- painting ----------------------------------------------------------------------------------

// Pixels, y down.
struct Box {
    vec2 min, max;
};

Box around(vec2 c, float r) { return {c - vec2(r + 2.0f), c + vec2(r + 2.0f)}; }

// Paints in design pixels (the sizes in pop_pictures.h) onto a sprite `scale` times smaller.
class Painter {
public:
    Painter(glm::ivec2 design, float scale = 1.0f)
        : w_(static_cast<int>(static_cast<float>(design.x) / scale)),
          h_(static_cast<int>(static_cast<float>(design.y) / scale)),
          scale_(scale),
          px_(static_cast<std::size_t>(w_ * h_), vec4(0.0f)) {}

    Box all() const { return {vec2(0.0f), vec2(static_cast<float>(w_), static_cast<float>(h_)) * scale_}; }

    // Lays `colour` over what is there wherever `shape` is (a distance: negative inside), with a soft
    // edge one sprite pixel wide, looking only within `box`; with a clip, only inside the clip too.
    template <class Shape>
    void fill(Box box, Shape shape, vec4 colour) {
        fill(box, shape, colour, [](vec2) { return -1.0f; });
    }
    template <class Shape, class Clip>
    void fill(Box box, Shape shape, vec4 colour, Clip clip) {
        each(box, [&](vec2 p, vec4& px) {
            const float inside_clip = cover(clip(p));
            if (inside_clip <= 0.0f) return;
            // Taking the smaller cover, not the product, keeps an edge shared by shape and clip
            // from being thinned twice: two halves give a half, not a quarter.
            lay(px, colour, std::min(inside_clip, cover(shape(p))));
        });
    }

    // The shape in `rim` over its outer `rim_width` and `colour` inside that, in one pass.
    template <class Shape>
    void fill_rimmed(Box box, Shape shape, vec4 colour, vec4 rim, float rim_width) {
        each(box, [&](vec2 p, vec4& px) {
            // The rim colour fills the whole shape first, so the inner edge blends into the rim
            // rather than into what lies behind. Adding rim_width shrinks the shape: with a rim of
            // 7, distance -3 becomes 4 and stays rim, -10 becomes -3 and takes the fill, and -7 is
            // half of each.
            const float d = shape(p);
            lay(px, rim, cover(d));
            lay(px, colour, cover(d + rim_width));
        });
    }

    engine::SpriteRef sprite() const {
        std::vector<std::uint8_t> rgba(px_.size() * 4);
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (std::size_t i = 0; i < px_.size(); ++i) {
            const vec4 p = px_[i];
            // Alpha is divided out again, with empty pixels kept from dividing by zero. White at
            // 0.6 over nothing is stored as 0.6 in all four channels and comes out as 255, 255,
            // 255, 153.
            const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
            rgba[i * 4 + 0] = byte(straight.r);
            rgba[i * 4 + 1] = byte(straight.g);
            rgba[i * 4 + 2] = byte(straight.b);
            rgba[i * 4 + 3] = byte(p.a);
        }
        return ui_kit::pixel_sprite(w_, h_, std::move(rgba));
    }

private:
    // Gives a ramp one sprite pixel wide, centred on the outline: at scale 2, distances 1, 0 and
    // -1 give 0, 0.5 and 1.
    float cover(float design_distance) const { return std::clamp(0.5f - design_distance / scale_, 0.0f, 1.0f); }

    static void lay(vec4& px, vec4 colour, float cover) {
        const float a = colour.a * cover;
        if (a > 0.0f) px = vec4(glm::vec3(colour) * a, a) + px * (1.0f - a);
    }

    // Every sprite pixel whose centre lies in `box`, with that centre in design pixels.
    template <class Visit>
    void each(Box box, Visit visit) {
        const int x0 = std::max(0, static_cast<int>(box.min.x / scale_));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(box.max.x / scale_)));
        const int y0 = std::max(0, static_cast<int>(box.min.y / scale_));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(box.max.y / scale_)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                visit(vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) * scale_,
                      px_[static_cast<std::size_t>(y * w_ + x)]);
    }

    int w_, h_;
    float scale_;
    std::vector<vec4> px_;  // premultiplied
};

// --- balloons ----------------------------------------------------------------------------------

constexpr vec2 kBody{120.0f, 132.0f};  // the body's centre; its burst is centred here too
constexpr float kBodyRadiusY = 122.0f;
constexpr float kRim = 7.0f;
constexpr Box kBodyBox{{10.0f, 6.0f}, {230.0f, 258.0f}};

// Egg-shaped: a little narrower towards the knot.
float body(vec2 p) {
    const float dy = p.y - kBody.y;
    // Only the lower half narrows, and both branches give 1 at the centre, so the outline has no
    // step there. Half-way down, the horizontal radius is 104 * 0.93 = 96.7.
    const float narrowing = dy > 0.0f ? 1.0f - 0.14f * std::min(dy / kBodyRadiusY, 1.0f) : 1.0f;
    return ellipse(p, kBody, {104.0f * narrowing, kBodyRadiusY});
}

float body_inside(vec2 p) { return body(p) + kRim; }

// Rows of dots, every other row shifted by half a step: the nearest dot is in one of the two rows
// around the point.
float dots(vec2 p) {
    constexpr float x0 = 30.0f, y0 = 46.0f, dx = 58.0f, dy = 48.0f, r = 15.0f;
    float d = 1e9f;
    const int row = static_cast<int>(std::floor((p.y - y0) / dy));
    // Rows 0 to 4 exist, at y 46 to 238. A point at y 100 gives row 1, so rows 1 and 2 (y 94 and
    // 142) are tried; far outside, the loop body does not run and d stays huge.
    for (int i = std::max(row, 0); i <= std::min(row + 1, 4); ++i) {
        const float shift = i % 2 ? 0.5f * dx : 0.0f;
        const float col = std::round((p.x - x0 - shift) / dx);
        d = std::min(d, circle(p, {x0 + shift + dx * col, y0 + dy * static_cast<float>(i)}, r));
    }
    return d;
}

float stripes(vec2 p) {
    float d = 1e9f;
    for (float y : {84.0f, 140.0f, 196.0f}) d = std::min(d, rounded_box(p, {120.0f, y}, {130.0f, 12.0f}, 0.0f));
    return d;
}

float zigzags(vec2 p) {
    // Built on the first call and reused, as this runs per pixel. The points go from x -4 to 248,
    // past both sides of the body, so the clip hides the line ends.
    static const auto lines = [] {
        std::array<std::array<vec2, 8>, 2> out{};
        for (int i = 0; i < 8; ++i) {
            const float x = -4.0f + 36.0f * static_cast<float>(i);
            out[0][static_cast<std::size_t>(i)] = {x, i % 2 ? 76.0f : 112.0f};
            out[1][static_cast<std::size_t>(i)] = {x, i % 2 ? 160.0f : 196.0f};
        }
        return out;
    }();
    return std::min(polyline(p, lines[0], 16.0f), polyline(p, lines[1], 16.0f));
}

void pattern(Painter& paint, Pattern which) {
    const vec4 white{1.0f, 1.0f, 1.0f, 0.92f};
    switch (which) {
        case Pattern::Dots: paint.fill(kBodyBox, dots, white, body_inside); break;
        case Pattern::Stripes: paint.fill(kBodyBox, stripes, white, body_inside); break;
        case Pattern::Star: paint.fill(around({120.0f, 140.0f}, 64.0f), Star({120.0f, 140.0f}, 5, 64.0f, 27.0f), white); break;
        case Pattern::Heart:
            paint.fill(around({120.0f, 150.0f}, 64.0f), [](vec2 p) { return heart(p, {120.0f, 196.0f}, 118.0f); }, white);
            break;
        case Pattern::Zigzag: paint.fill(kBodyBox, zigzags, white, body_inside); break;
        case Pattern::Face: {
            paint.fill({{50.0f, 146.0f}, {190.0f, 186.0f}},
                       [](vec2 p) { return std::min(circle(p, {70.0f, 166.0f}, 15.0f), circle(p, {170.0f, 166.0f}, 15.0f)); },
                       {1.0f, 0.45f, 0.45f, 0.55f}, body_inside);
            paint.fill({{70.0f, 94.0f}, {170.0f, 138.0f}}, [](vec2 p) {
                return std::min(ellipse(p, {88.0f, 116.0f}, {12.0f, 18.0f}), ellipse(p, {152.0f, 116.0f}, {12.0f, 18.0f}));
            }, kInk);
            paint.fill({{84.0f, 100.0f}, {164.0f, 118.0f}},
                       [](vec2 p) { return std::min(circle(p, {92.0f, 109.0f}, 4.5f), circle(p, {156.0f, 109.0f}, 4.5f)); },
                       kWhite);
            static const auto smile = [] {
                std::array<vec2, 13> out{};
                for (std::size_t i = 0; i < out.size(); ++i) {
                    // Angles run from 27 to 153 degrees; with y down, a positive sine lies below
                    // the centre, so the arc sags into a smile with its lowest point at (120,
                    // 190).
                    const float a = std::numbers::pi_v<float> * (0.15f + 0.7f * static_cast<float>(i) / 12.0f);
                    out[i] = vec2(120.0f, 146.0f) + 44.0f * vec2(std::cos(a), std::sin(a));
                }
                return out;
            }();
            paint.fill({{70.0f, 146.0f}, {170.0f, 198.0f}}, [](vec2 p) { return polyline(p, smile, 9.0f); }, kInk);
            break;
        }
    }
}

engine::SpriteRef draw_balloon(const BalloonLook& look) {
    static constexpr std::array<vec2, 5> string{{{120.0f, 262.0f}, {129.0f, 282.0f}, {111.0f, 302.0f}, {127.0f, 320.0f},
                                                 {120.0f, 334.0f}}};
    static constexpr std::array<vec2, 3> knot{{{120.0f, 240.0f}, {134.0f, 268.0f}, {106.0f, 268.0f}}};
    Painter paint(kBalloonPixels);
    // Back to front: the knot covers the string's upper end, and the body, reaching down to y 254,
    // covers the knot's top at y 240.
    paint.fill({{100.0f, 256.0f}, {140.0f, 336.0f}}, [](vec2 p) { return polyline(p, string, 4.0f); }, kString);
    paint.fill({{100.0f, 234.0f}, {140.0f, 274.0f}}, [](vec2 p) { return polygon(p, knot) - 1.5f; },
               shade(look.colour, 0.72f));
    paint.fill_rimmed(kBodyBox, body, look.colour, shade(look.colour, 0.74f), kRim);
    pattern(paint, look.pattern);
    paint.fill({{56.0f, 38.0f}, {92.0f, 102.0f}}, [](vec2 p) { return ellipse(p, {74.0f, 70.0f}, {13.0f, 27.0f}); },
               {1.0f, 1.0f, 1.0f, 0.6f});
    return paint.sprite();
}

// Shown for a second only: half the balloon's resolution is plenty.
engine::SpriteRef draw_burst(const BalloonLook& look) {
    Painter paint(kBalloonPixels, 2.0f);
    paint.fill_rimmed(around(kBody, 116.0f), Star(kBody, 12, 116.0f, 70.0f), look.colour, shade(look.colour, 0.74f), kRim);
    paint.fill(around(kBody, 62.0f), Star(kBody, 8, 62.0f, 34.0f), kWhite);
    return paint.sprite();
}

// --- shapes ------------------------------------------------------------------------------------

float form(Form which, vec2 p) {
    // Centred at y 140, not 130, because a five-pointed star reaches 126 up but only about 102
    // down; this puts it at y 14 to 242.
    static const Star star5({130.0f, 140.0f}, 5, 126.0f, 54.0f);
    static constexpr std::array<vec2, 3> triangle{{{130.0f, 14.0f}, {250.0f, 226.0f}, {10.0f, 226.0f}}};
    static constexpr std::array<vec2, 4> diamond{{{130.0f, 4.0f}, {232.0f, 130.0f}, {130.0f, 256.0f}, {28.0f, 130.0f}}};
    const vec2 c{130.0f, 130.0f};
    switch (which) {
        case Form::Circle: return circle(p, c, 118.0f);
        case Form::Square: return rounded_box(p, c, {108.0f, 108.0f}, 16.0f);
        case Form::Triangle: return polygon(p, triangle) + 2.0f;
        case Form::Star: return star5(p);
        case Form::Heart: return heart(p, {130.0f, 244.0f}, 250.0f);
        case Form::Diamond: return polygon(p, diamond);
    }
    return 1e9f;
}

engine::SpriteRef draw_shape(const ShapeLook& look) {
    Painter paint(kShapePixels);
    const Form f = look.form;
    constexpr float rim = 9.0f;
    // Clips the highlight to the area within the rim. On the triangle, whose left side is near x
    // 90 at y 84, much of an ellipse from 62 to 122 would otherwise fall outside.
    const auto inside = [f](vec2 p) { return form(f, p) + rim; };
    paint.fill_rimmed(paint.all(), [f](vec2 p) { return form(f, p); }, look.colour, shade(look.colour, 0.70f), rim);
    paint.fill({{60.0f, 64.0f}, {124.0f, 104.0f}}, [](vec2 p) { return ellipse(p, {92.0f, 84.0f}, {30.0f, 18.0f}); },
               {1.0f, 1.0f, 1.0f, 0.45f}, inside);
    return paint.sprite();
}

template <class Look, class Draw>
engine::SpriteRef made_once(std::array<engine::SpriteRef, kKinds>& made, const std::array<Look, kKinds>& looks,
                            int kind, Draw draw) {
    // Out-of-range kinds fall back to the nearest end of the table: -1 draws kind 0 and 9 draws
    // kind 5.
    const auto i = static_cast<std::size_t>(std::clamp(kind, 0, kKinds - 1));
    if (!made[i]) made[i] = draw(looks[i]);
    return made[i];
}

}  // namespace

const std::array<BalloonLook, kKinds>& balloon_looks() { return kBalloons; }
const std::array<ShapeLook, kKinds>& shape_looks() { return kShapes; }

engine::SpriteRef balloon_sprite(int kind) {
    static std::array<engine::SpriteRef, kKinds> made;
    return made_once(made, kBalloons, kind, draw_balloon);
}

engine::SpriteRef burst_sprite(int kind) {
    // A separate cache from balloon_sprite's: both index kBalloons, so sharing one array would
    // return whichever picture was drawn first.
    static std::array<engine::SpriteRef, kKinds> made;
    return made_once(made, kBalloons, kind, draw_burst);
}

engine::SpriteRef shape_sprite(int kind) {
    static std::array<engine::SpriteRef, kKinds> made;
    return made_once(made, kShapes, kind, draw_shape);
}

}  // namespace game::color_pop
