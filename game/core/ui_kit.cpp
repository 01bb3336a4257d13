/*
 * Makes the pieces of the game's 2D interface: sprites computed pixel by pixel, and canvases,
 * panels, texts and buttons assembled from engine components. Rounded and rimmed sprites take
 * their pixels from a shared cache keyed by the arguments that shape them, so repeated requests
 * cost one drawing. Buttons are put together in steps, with a face image, a button component on
 * it, a child named "Label" and, if wanted, a picture that makes the label give up room.
 */
#include "game/core/ui_kit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace game::ui_kit {

// Expects w * h * 4 bytes in `rgba`, four to a pixel, row by row; the length is not checked. Each
// call makes its own pixels, outside the cache below.
engine::SpriteRef pixel_sprite(int w, int h, std::vector<std::uint8_t> rgba) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->rgba = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
    return s;
}

namespace {

// Rounded faces are drawn from a few sizes and colours: each set of pixels is made once and shared,
// read-only, by the sprites made with the same arguments.
using PixelKey = std::array<std::uint32_t, 9>;

// Returns the pixels kept under `key`, calling `make` only if there are none. Entries stay until
// the program ends, so the arguments should come from a small set and not, say, from a size that
// changes every frame.
std::shared_ptr<const std::vector<std::uint8_t>> shared_pixels(const PixelKey& key,
                                                                const std::function<std::vector<std::uint8_t>()>& make) {
    static std::mutex lock;
    static std::map<PixelKey, std::shared_ptr<const std::vector<std::uint8_t>>> made;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (auto it = made.find(key); it != made.end()) return it->second;
    }
    // Drawn without holding the lock, so other threads are not kept waiting. Two threads may both
    // draw the same key; emplace then keeps the first result and both callers share it.
    auto pixels = std::make_shared<const std::vector<std::uint8_t>>(make());
    const std::lock_guard<std::mutex> hold(lock);
    return made.emplace(key, std::move(pixels)).first->second;
}

engine::SpriteRef shared_pixel_sprite(int w, int h, std::shared_ptr<const std::vector<std::uint8_t>> rgba) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->rgba = std::move(rgba);
    return s;
}

// Keeps the exact bit pattern of a float; a plain conversion to an integer would give 0.25 and
// 0.75 the same key.
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
std::uint32_t bits(int v) { return static_cast<std::uint32_t>(v); }

}  // namespace

// Measures from the pixel's centre to the rectangle that lies `radius` inside the edges, and gives
// 0 within it. Comparing the result with `radius` tells inside from outside, on corners and
// straight sides alike. On a 40 x 40 sprite with radius 10, pixel (0, 0) gives 13.4, outside the
// curve, and pixel (20, 0) gives 9.5, inside it.
float corner_distance(int w, int h, float radius, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    const float dx = std::max({radius - px, px - (static_cast<float>(w) - radius), 0.0f});
    const float dy = std::max({radius - py, py - (static_cast<float>(h) - radius), 0.0f});
    return std::sqrt(dx * dx + dy * dy);
}

engine::SpriteRef rounded_sprite(int w, int h, float radius, glm::vec4 fill) {
    // Limited before the key is made, so that all radii too large for the sprite share one entry:
    // on 40 x 40, both 50 and 999 become 20.
    radius = std::min({radius, static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f});
    // The leading 0 separates these keys from those of rimmed_sprite, which begin with 1. Anything
    // that changes the pixels must be part of the key, or a call would get the pixels of another.
    const PixelKey key{0, bits(w), bits(h), bits(radius), bits(fill.r), bits(fill.g), bits(fill.b), bits(fill.a), 0};
    return shared_pixel_sprite(w, h, shared_pixels(key, [&] {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Fades the outline over one pixel. With radius 10, a distance of 9.5 or less is
                // fully covered, 10.5 or more is empty, and 9.82 gives 0.68.
                const float coverage = std::clamp(0.5f - (corner_distance(w, h, radius, x, y) - radius), 0.0f, 1.0f);
                std::uint8_t* p = pixels.data() + static_cast<std::size_t>((y * w + x) * 4);
                p[0] = byte(fill.r);
                p[1] = byte(fill.g);
                p[2] = byte(fill.b);
                p[3] = byte(fill.a * coverage);
            }
        return pixels;
    }));
}

engine::SpriteRef rimmed_sprite(int w, int h, float radius, float rim, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                float rim_shade) {
    // The three colour bytes share one slot of the key: 255, 128, 0 becomes 0xff8000.
    const PixelKey key{1,           bits(w),    bits(h), bits(radius), bits(rim), (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b,
                       bits(rim_shade), 0,       0};
    return shared_pixel_sprite(w, h, shared_pixels(key, [&] {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float d = corner_distance(w, h, radius, x, y);
                const float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                const float edge = std::min({px, py, static_cast<float>(w) - px, static_cast<float>(h) - py});
                // A pixel belongs to the rim if it is near the curve or near a straight side. On
                // 40 x 40 with radius 10 and rim 3, pixel (2, 20) is 2.5 from the edge and takes
                // the shade, while pixel (3, 20) at 3.5 keeps the full colour. The rim should not
                // exceed the radius, since the first test would then hold everywhere.
                const float shade = d > radius - rim || edge < rim ? rim_shade : 1.0f;
                std::uint8_t* p = pixels.data() + static_cast<std::size_t>((y * w + x) * 4);
                // Not clamped, so rim_shade must keep each product within 0 to 255.
                p[0] = static_cast<std::uint8_t>(static_cast<float>(r) * shade);
                p[1] = static_cast<std::uint8_t>(static_cast<float>(g) * shade);
                p[2] = static_cast<std::uint8_t>(static_cast<float>(b) * shade);
                p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
            }
        return pixels;
    }));
}

// One translucent pixel, with alpha 150 of 255 or about 59 percent, meant to be stretched over an
// area.
engine::SpriteRef dim_sprite() { return pixel_sprite(1, 1, {20, 16, 48, 150}); }

engine::GameObject* create_screen_canvas(engine::World& world, std::string name, int sort_order) {
    engine::Canvas* canvas = engine::create_canvas(world, std::move(name), sort_order);
    canvas->match_width_or_height = 0.5f;
    // The whole layout stays in sight beside the ads on any screen, a 32:9 monitor's included.
    canvas->expand = true;
    return &canvas->game_object();
}

engine::Image* add_panel(engine::World& world, std::string name, engine::GameObject* parent, glm::vec4 colour) {
    auto* rt = engine::create_ui_object(world, std::move(name), parent);
    rt->fill_parent();
    auto* image = rt->game_object().add_component<engine::Image>();
    image->colour = colour;
    return image;
}

engine::Image* add_image(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 size,
                         glm::vec2 position, glm::vec4 colour) {
    auto* rt = engine::create_ui_object(world, std::move(name), parent, size, position);
    return put_image(rt->game_object(), nullptr, colour);
}

engine::Text* add_text(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                       glm::vec2 size, glm::vec2 position, float font_size, glm::vec4 colour, bool bold) {
    auto* rt = engine::create_ui_object(world, std::move(name), parent, size, position);
    return put_text(rt->game_object(), std::move(text), font_size, colour, bold);
}

engine::Image* put_image(engine::GameObject& object, engine::SpriteRef sprite, glm::vec4 colour, bool takes_taps) {
    auto* image = object.add_component<engine::Image>();
    image->sprite = std::move(sprite);
    image->colour = colour;
    // Decides whether the image catches a tap or lets it through to what lies below.
    image->raycast_target = takes_taps;
    return image;
}

engine::Text* put_text(engine::GameObject& object, std::string text, float font_size, glm::vec4 colour, bool bold) {
    auto* t = object.add_component<engine::Text>(std::move(text));
    t->font_size = font_size;
    t->colour = colour;
    t->bold = bold;
    // A text never takes taps, so a tap on a button's words reaches its face.
    t->raycast_target = false;
    return t;
}

engine::GameObject* add_stretched(engine::World& world, const std::string& name, engine::GameObject* parent,
                                  glm::vec2 anchor_min, glm::vec2 anchor_max) {
    engine::GameObject* o = world.create(name, parent);
    auto* rt = o->add_component<engine::RectTransform>();
    rt->set_anchors(anchor_min, anchor_max);
    // With no extra size the rect spans exactly the area between its two anchors.
    rt->size_delta = glm::vec2(0.0f);
    return o;
}

engine::Accessible* mark(engine::GameObject& object, engine::ScreenRole role, std::string tag) {
    auto* a = object.add_component<engine::Accessible>();
    a->role = role;
    a->tag = std::move(tag);
    return a;
}

engine::Button* make_button(engine::Image* face, std::function<void()> on_click) {
    auto* button = face->game_object().add_component<engine::Button>();
    button->target_image = engine::Ref<engine::Image>(face);
    // An empty function is not added, because calling one would throw std::bad_function_call.
    if (on_click) button->on_click.add(std::move(on_click));
    return button;
}

engine::Button* add_button(engine::World& world, std::string name, engine::GameObject* parent, std::string label,
                           glm::vec2 size, glm::vec2 position, glm::vec4 colour, std::function<void()> on_click,
                           float label_size) {
    engine::Image* face = add_image(world, std::move(name), parent, size, position, colour);
    engine::Button* button = make_button(face, std::move(on_click));
    // Zero or less asks for a size taken from the height: a button 60 high gets 27, and one 120
    // high is held at 44 instead of 54.
    if (label_size <= 0.0f) label_size = std::min(size.y * 0.45f, 44.0f);
    // add_picture finds this child by the name "Label", so the two must change together.
    add_text(world, "Label", &face->game_object(), std::move(label), size, {0.0f, 0.0f}, label_size, colour::white);
    return button;
}

// Splits the face between a picture and the button's existing label, with the picture on the left
// or on top. The label is sought among the direct children only; without one, just the picture is
// added. Returns the picture's text.
engine::Text* add_picture(engine::World& world, engine::GameObject& button, std::string picture, PictureSide side_asked) {
    auto* face_rt = button.get_component<engine::RectTransform>();
    const glm::vec2 size = face_rt ? face_rt->size() : glm::vec2(100.0f);
    engine::Text* label = nullptr;
    for (int i = 0; i < button.child_count() && !label; ++i)
        if (button.child(i)->name() == "Label") label = button.child(i)->get_component<engine::Text>();
    // Auto goes by the shape: 160 x 100 puts the picture on the left, 150 x 100 puts it on top.
    const bool wide = side_asked == PictureSide::Auto ? size.x >= 1.6f * size.y : side_asked == PictureSide::Left;
    const float pad = std::min(size.x, size.y) * 0.1f;
    glm::vec2 picture_size, picture_at, label_size, label_at;
    if (wide) {
        // For a 200 x 100 face, pad is 10 and the picture is 70 wide, from -90 to -20 about the
        // centre. The label gets 105, from -15 to 90, which leaves a gap of 5 between them and a
        // margin of 10 at each end.
        const float side = size.y * 0.7f;
        picture_size = glm::vec2(side);
        picture_at = {-size.x * 0.5f + pad + side * 0.5f, 0.0f};
        label_size = {size.x - side - pad * 2.5f, size.y - pad};
        label_at = {(side + pad * 0.5f) * 0.5f, 0.0f};
    } else {
        // For a 100 x 100 face the picture is 48 high, from -5 to 43 about the centre, and the
        // label 42 high, from -48 to -6.
        const float side = size.y * 0.48f;
        picture_size = {size.x - pad, side};
        picture_at = {0.0f, size.y * 0.5f - pad * 0.7f - side * 0.5f};
        label_size = {size.x - pad, size.y - side - pad};
        label_at = {0.0f, -(side + pad * 0.6f) * 0.5f};
    }
    if (label) {
        auto* rt = label->game_object().get_component<engine::RectTransform>();
        // Both anchors go to the centre first, so that size_delta is the label's real size and its
        // position an offset from the middle of the face.
        rt->set_anchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rt->size_delta = label_size;
        rt->set_anchored_position(label_at);
        // A bold letter is at most about 0.75 of the font size wide, a line about 1.2 of it high.
        std::size_t letters = 0;
        // Skips UTF-8 continuation bytes, so an accented letter of two bytes counts once.
        for (unsigned char ch : label->text) letters += (ch & 0xC0) != 0x80;
        const float fit_width = label_size.x / (0.75f * static_cast<float>(std::max<std::size_t>(letters, 1)));
        // The font can only shrink. Seven letters in a label 105 wide allow 105 / 5.25 = 20, so a
        // font of 44 drops to 20.
        label->font_size = std::min({label->font_size, fit_width, label_size.y / 1.2f});
    }
    // The picture is itself text, sized to its box: a box 70 high gives a font of 56.
    engine::Text* t = add_text(world, "Picture", &button, std::move(picture), picture_size, picture_at,
                               picture_size.y * 0.8f, colour::white);
    return t;
}

engine::Button* add_picture_button(engine::World& world, std::string name, engine::GameObject* parent,
                                   std::string label, std::string picture, glm::vec2 size, glm::vec2 position,
                                   glm::vec4 colour, std::function<void()> on_click, float label_size) {
    engine::Button* b =
        add_button(world, std::move(name), parent, std::move(label), size, position, colour, std::move(on_click), label_size);
    // Must follow add_button, which makes the label that this call moves and shrinks.
    add_picture(world, b->game_object(), std::move(picture));
    return b;
}

}  // namespace game::ui_kit
