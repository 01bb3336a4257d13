/*
 * Turns one ad's plain data into quads and texts handed to a sink, keeping no state between calls.
 * Small helpers fill in the shapes, and the drawing function submits them back to front:
 * background, wording, then the close button. A banner needs only a background and one label, so
 * it returns early.
 */
#include "engine/ads/ad_overlay_look.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// The right and down vectors span the full edges from the top-left corner; size repeats their
// lengths.
ScreenQuad rect_quad(glm::vec2 min, glm::vec2 size, glm::vec4 colour) {
    ScreenQuad q;
    q.origin = glm::vec3(min, 0.0f);
    q.right = {size.x, 0.0f, 0.0f};
    q.down = {0.0f, size.y, 0.0f};
    q.colour = colour;
    q.size = size;
    return q;
}

ScreenQuad disc(glm::vec2 centre, float diameter, glm::vec4 colour) {
    ScreenQuad q = rect_quad(centre - glm::vec2(diameter * 0.5f), glm::vec2(diameter), colour);
    // A corner radius of half the side rounds the square into a circle.
    q.radius = diameter * 0.5f;
    return q;
}

// A bar of `length` by `thickness` with round ends, centred on `centre`, turned by `angle`.
ScreenQuad bar(glm::vec2 centre, float length, float thickness, float angle, glm::vec4 colour) {
    // The second axis is the first turned by 90 degrees. Stepping back half of each extent from
    // the centre gives the starting corner, so the bar turns about its middle. At angle 0 that
    // corner is centre - (length / 2, thickness / 2).
    const glm::vec2 along(std::cos(angle), std::sin(angle)), across(-along.y, along.x);
    ScreenQuad q;
    q.origin = glm::vec3(centre - along * (length * 0.5f) - across * (thickness * 0.5f), 0.0f);
    q.right = glm::vec3(along * length, 0.0f);
    q.down = glm::vec3(across * thickness, 0.0f);
    q.colour = colour;
    q.size = {length, thickness};
    q.radius = thickness * 0.5f;
    return q;
}

void text(ScreenDrawSink& sink, std::string_view s, float pixel_size, bool bold, glm::vec2 min, glm::vec2 box,
          glm::vec4 colour) {
    ScreenText t;
    t.text = s;
    t.pixel_size = pixel_size;
    t.bold = bold;
    t.align = ScreenTextAlign::Center;
    t.vertical_align = ScreenTextVerticalAlign::Middle;
    t.min = min;
    t.box = box;
    t.colour = colour;
    sink.text(t);
}

}  // namespace

void draw_ad_overlay(const AdOverlay& ad, ScreenDrawSink& sink) {
    if (!ad.full_screen) {
        ScreenQuad q = rect_quad(ad.rect.min, ad.rect.size, {0.95f, 0.95f, 0.9f, 1.0f});
        q.colour_bottom = {0.85f, 0.85f, 0.8f, 1.0f};
        sink.quad(q);
        // The text follows the banner's height within limits: 50 pixels high gives 17.5, while 20
        // would give 7 and is raised to 10.
        text(sink, ad.label, std::clamp(ad.rect.size.y * 0.35f, 10.0f, 48.0f), true, ad.rect.min, ad.rect.size,
             {0.15f, 0.15f, 0.15f, 1.0f});
        return;
    }
    ScreenQuad q = rect_quad(ad.rect.min, ad.rect.size, {0.12f, 0.12f, 0.16f, 0.97f});
    q.colour_bottom = {0.2f, 0.2f, 0.3f, 0.97f};
    sink.quad(q);
    // Sizing from the shorter side keeps the title the same size when the screen is turned.
    const float shorter = std::min(ad.rect.size.x, ad.rect.size.y);
    const glm::vec4 ink(1.0f);
    // "Test ad" large in the middle, the format beneath it, the reward countdown at the bottom.
    const float title = std::max(16.0f, shorter * 0.14f);
    const glm::vec2 band(ad.rect.size.x, title * 1.4f);
    // Centres the title's band vertically. On 1280x720 the title is 100.8 and the band 141.12
    // high, so it starts at 289.44 and the detail line at 430.56.
    const glm::vec2 title_min = ad.rect.min + glm::vec2(0.0f, (ad.rect.size.y - band.y) * 0.5f);
    text(sink, ad.label, title, true, title_min, band, ink);
    if (!ad.detail.empty())
        text(sink, ad.detail, title * 0.35f, false, title_min + glm::vec2(0.0f, band.y), {band.x, title * 0.6f},
             {0.8f, 0.8f, 0.85f, 1.0f});
    if (ad.seconds_to_reward > 0.0) {
        // Rounded up, so 4.2 seconds reads as 5 and the last fraction as 1; the test above keeps 0
        // from being shown.
        const std::string wait = "Reward in " + std::to_string(int(std::ceil(ad.seconds_to_reward))) + " s";
        const glm::vec2 line(ad.rect.size.x, title * 0.6f);
        text(sink, wait, title * 0.3f, false, ad.rect.min + glm::vec2(0.0f, ad.rect.size.y - line.y * 1.5f), line, ink);
    }
    if (ad.close_button) {
        // A light disc with a dark ring and a bold cross, filling the whole tap area.
        const PixelRect& c = *ad.close_button;
        // The smaller side keeps the disc round and inside the button if its area is not square.
        const float d = std::min(c.size.x, c.size.y);
        const glm::vec2 centre = c.min + c.size * 0.5f;
        sink.quad(disc(centre, d, {0.1f, 0.1f, 0.1f, 0.9f}));
        // Drawn over the dark disc at 0.88 of its diameter, leaving a ring 0.06 of the diameter
        // wide: 6 pixels on a 100-pixel button.
        sink.quad(disc(centre, d * 0.88f, {0.96f, 0.96f, 0.96f, 1.0f}));
        const glm::vec4 cross(0.1f, 0.1f, 0.1f, 1.0f);
        // The value is pi / 4 radians, 45 degrees; used with both signs, it makes the two bars
        // cross at right angles.
        constexpr float quarter_turn = 0.78539816f;
        sink.quad(bar(centre, d * 0.46f, d * 0.11f, quarter_turn, cross));
        sink.quad(bar(centre, d * 0.46f, d * 0.11f, -quarter_turn, cross));
    }
}

}  // namespace engine
