/*
 * Turns the world's UI graphics into drawing pieces for a sink, one graphic at a time and in the
 * order the draw-order walk gives them, so later pieces land on top. Each graphic is first laid
 * out upright, with its group fade multiplied into its colour, and then handled by kind: scratch
 * layer, image or text. Images go through a helper that settles tint, aspect and fill before any
 * turn is applied. Nothing is kept between calls.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scratch_layer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"

namespace engine {

namespace {

// An image as a quad; false when nothing of it shows.
bool image_quad(const Image& image, const GraphicDraw& d, const Rect& r, glm::vec4 colour, ScreenDrawSink& sink,
                ScreenQuad& q) {
    // The tint applies only when the button sits on the image's own object and targets this image
    // or names no target.
    bool button_face = false;
    if (const Button* b = image.game_object().get_component<Button>())
        if (!b->target_image || b->target_image.get() == &image) {
            colour *= b->tint();
            button_face = true;
        }
    if (colour.a <= 0.0f) return false;
    q.colour = colour;
    glm::vec2 min = r.min, size = r.size;
    if (image.sprite) {
        glm::ivec2 tex{0};
        if (!sink.sprite_size(*image.sprite, tex)) return false;
        q.sprite = image.sprite.get();
        // A square texture in a 200x100 rect has aspect 1 against the rect's 2, so the width
        // becomes 100 and min.x moves 50 to centre it.
        if (image.preserve_aspect && tex.x > 0 && tex.y > 0) {
            const float aspect = float(tex.x) / float(tex.y);
            glm::vec2 fit = size;
            if (size.x / size.y > aspect) fit.x = size.y * aspect;
            else fit.y = size.x / aspect;
            min += (size - fit) * 0.5f;
            size = fit;
        }
    } else if (button_face) {
        // A fifth of the shorter side, capped at 16 canvas units: at scale 1 a 200x60 face gets
        // 12, a 300x100 one gets 16 rather than 20.
        q.radius = std::min(size.x, size.y) * 0.2f;
        q.radius = std::min(q.radius, 16.0f * (d.canvas ? d.canvas->scale_factor() : 1.0f));
    }
    // Taken before the fill trims the size, so it keeps the whole image's extent while right and
    // down span only the filled part.
    q.size = size;
    const float fill = image.fill_amount();
    glm::vec2 uv0{0.0f}, uv1{1.0f};
    switch (image.fill_method) {
        case FillMethod::None: break;
        case FillMethod::Horizontal:
            if (fill <= 0.0f) return false;
            // Position and texture are cut together so the picture is not squeezed: filled 0.25
            // from the right, a 200 wide image starts 150 further in, with u from 0.75 to 1.
            if (image.fill_origin == 1) {
                min.x += size.x * (1.0f - fill);
                uv0.x = 1.0f - fill;
            } else {
                uv1.x = fill;
            }
            size.x *= fill;
            break;
        case FillMethod::Vertical:
            if (fill <= 0.0f) return false;
            if (image.fill_origin == 1) {
                uv1.y = fill;  // from the top down
            } else {
                min.y += size.y * (1.0f - fill);
                uv0.y = 1.0f - fill;
            }
            size.y *= fill;
            break;
        case FillMethod::Radial360:
            if (fill <= 0.0f) return false;
            q.radial_fill = fill >= 1.0f ? -1.0f : fill;
            break;
    }
    q.origin = glm::vec3(min, 0.0f);
    q.right = {size.x, 0.0f, 0.0f};
    q.down = {0.0f, size.y, 0.0f};
    q.uv0 = uv0;
    q.uv1 = uv1;
    if (image.fill_method == FillMethod::Radial360 && q.radial_fill >= 0.0f) {
        // The fill sweeps clockwise from the top of the quad's frame: turn (and for
        // counter-clockwise, mirror) the frame so that its top is the fill origin, while each
        // corner keeps its texture coordinate. Origins: 0 bottom, 1 right, 2 top, 3 left.
        const glm::vec3 corners[4] = {q.origin, q.origin + q.right, q.origin + q.right + q.down,
                                      q.origin + q.down};  // tl, tr, br, bl on screen
        const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
        // Origin 2 gives s = 0 (no turn), 1 gives 1, 0 gives 2 and 3 gives 3. The inner double
        // modulo brings a negative origin into 0..3 first.
        const int s = (6 - (image.fill_origin % 4 + 4) % 4) % 4;
        int order[4] = {s, (s + 1) % 4, (s + 2) % 4, (s + 3) % 4};  // frame tl, tr, br, bl
        if (!image.fill_clockwise) order[0] = (s + 1) % 4, order[1] = s, order[2] = (s + 3) % 4, order[3] = (s + 2) % 4;
        q.origin = corners[order[0]];
        q.right = corners[order[1]] - corners[order[0]];
        q.down = corners[order[3]] - corners[order[0]];
        for (int k = 0; k < 4; ++k) q.corner_uv[k] = uvs[order[k]];
        q.use_corner_uv = true;
        // With origin 1 or 3 the frame lies on its side, so a 200x100 image now measures 100x200.
        q.size = {glm::length(q.right), glm::length(q.down)};
    }
    return true;
}

}  // namespace

void draw_ui_graphics(World& world, ScreenDrawSink& sink) {
    for_each_graphic_in_draw_order(world, [&](const GraphicDraw& d) {
        // A turned element is laid out standing upright about its centre, then turned.
        const bool turned = d.frame.turned();
        const Rect r = turned ? d.frame.upright() : d.screen_rect;
        // This also keeps the aspect division in image_quad from dividing by zero.
        if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
        glm::vec4 colour = d.graphic->colour;
        colour.a *= d.alpha;
        if (const auto* layer = dynamic_cast<const ScratchLayer*>(d.graphic)) {
            ScreenMaskedQuad m;
            m.surface = layer->surface().get();
            m.mask = layer->mask();
            m.min = d.screen_rect.min;
            m.size = d.screen_rect.size;
            m.colour = colour;
            sink.masked_quad(m);
        } else if (const auto* image = dynamic_cast<const Image*>(d.graphic)) {
            ScreenQuad q;
            if (!image_quad(*image, d, r, colour, sink, q)) return;
            if (turned) {
                // The origin is a point and moves with the turn, while the edges are directions
                // and only rotate.
                q.origin = glm::vec3(d.frame.turn_point(glm::vec2(q.origin)), q.origin.z);
                q.right = glm::vec3(d.frame.turn_vector(glm::vec2(q.right)), 0.0f);
                q.down = glm::vec3(d.frame.turn_vector(glm::vec2(q.down)), 0.0f);
            }
            sink.quad(q);
        } else if (const auto* text = dynamic_cast<const Text*>(d.graphic)) {
            if (text->text.empty() || colour.a <= 0.0f) return;
            ScreenText t;
            t.text = text->text;
            const float scale = d.canvas ? d.canvas->scale_factor() : 1.0f;
            t.pixel_size = text->font_size * scale;
            t.bold = text->bold;
            // Relies on TextAlignment listing its values row by row, three to a row: MiddleRight
            // is 5, giving column 2 and row 1.
            const int a = static_cast<int>(text->alignment);
            t.align = static_cast<ScreenTextAlign>(a % 3);
            t.vertical_align = static_cast<ScreenTextVerticalAlign>(a / 3);
            t.min = r.min;
            t.box = r.size;
            if (turned) {
                // The box keeps its upright size; the turned corner and the two unit axes carry
                // the rotation.
                t.min = d.frame.turn_point(r.min);
                t.right = d.frame.turn_vector({1.0f, 0.0f});
                t.down = d.frame.turn_vector({0.0f, 1.0f});
            }
            t.colour = colour;
            sink.text(t);
        }
    });
}

}  // namespace engine
