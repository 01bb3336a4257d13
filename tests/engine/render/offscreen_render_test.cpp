/*
 * Small scenes are drawn without a window and their pixels compared with what the colours, light,
 * blending and layout should give. The fixture sets up a camera and a canvas, and each test adds
 * boxes or canvas elements through its helpers. A capture runs one world frame and then draws into
 * a bitmap, so objects have to be set up before it. The first test goes the longer way, through a
 * PNG file decoded again from disk. Most limits are loose, because shading, smoothing and fonts
 * shift the exact values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <stb_image.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/render/font_library.h"
#include "engine/render/picture.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "tests/engine/render/offscreen_suite.h"
#include "tests/support/test_world.h"

namespace {

// A camera at z = -5 looking down +z at a red box, a canvas (scale 0.5 at this size) on top.
class RenderOffscreen : public test::OffscreenSuite {
protected:
    static constexpr int W = 640, H = 360;
    RenderOffscreen() : OffscreenSuite(W, H) {}
    // The base may skip the test, and its return does not end this function, hence the check
    // before the world is used. The camera gets no rotation, as it already looks along +z.
    void SetUp() override {
        OffscreenSuite::SetUp();
        if (IsSkipped()) return;
        auto* cam = w->create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform().set_position({0.0f, 0.0f, -5.0f});
        cam->add_component<engine::Camera>();
        canvas = engine::create_canvas(w.world(), "Canvas");
    }

    // Pass `unlit` where a test needs the plain colour; otherwise shading changes it and only
    // loose limits hold. The object is returned so that a test can turn or resize it.
    engine::GameObject* box(glm::vec3 position, glm::vec4 colour, bool unlit = false) {
        auto* o = w->create("Box");
        o->transform().set_position(position);
        auto* m = o->add_component<engine::MeshRenderer>(engine::MeshShape::Box, colour);
        m->unlit = unlit;
        return o;
    }
    // An element centred at a screen point, `size` in screen pixels.
    engine::GameObject* element(glm::vec2 centre, glm::vec2 size) {
        // Sizes are in canvas units, two to a pixel at this scale: 80 px across needs 160 units.
        // The position is given in screen pixels, so it is not doubled.
        auto* rt = engine::create_ui_object(w.world(), "Element", &canvas->game_object(), size * 2.0f);
        rt->set_screen_position(centre);
        return &rt->game_object();
    }
    engine::Image* image(glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
        auto* img = element(centre, size)->add_component<engine::Image>();
        img->colour = colour;
        return img;
    }
    // The frame comes first so that new objects, layout and fed input take effect before the
    // drawing.
    engine::Bitmap capture() {
        w.frame();
        return shots_->capture(w.world(), W, H);
    }
    // Fractions are cut off to a whole pixel, and alpha is dropped. The point must lie inside the
    // bitmap.
    static glm::ivec3 at(const engine::Bitmap& b, glm::vec2 p) {
        const auto* px = b.pixel(int(p.x), int(p.y));
        return {px[0], px[1], px[2]};
    }

    engine::Canvas* canvas = nullptr;
};

// Covers the whole way to a file: a lit box, an image and text drawn together, written, and
// decoded by a separate library.
TEST_F(RenderOffscreen, SceneWrittenToPngHasExpectedColours) {
    box({0.0f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    image({60.0f, 60.0f}, {80.0f, 80.0f}, {0.0f, 0.8f, 0.0f, 1.0f});
    auto* label = element({500.0f, 320.0f}, {240.0f, 60.0f})->add_component<engine::Text>("Hello");
    label->font_size = 60.0f;  // canvas units: 30 px here
    w.frame();

    const auto path = std::filesystem::temp_directory_path() / "render_offscreen_scene.png";
    ASSERT_TRUE(engine::render_to_png(w.world(), path.string(), W, H));
    int pw = 0, ph = 0, channels = 0;
    // Asking for 4 channels makes the data RGBA whatever the file holds; `channels` only receives
    // the file's own count. The deleter hands the memory back to stb_image, which allocated it.
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.string().c_str(), &pw, &ph, &channels, 4),
                                                         stbi_image_free);
    if (!std::getenv("RENDER_KEEP_PNG")) std::filesystem::remove(path);  // also when a check below fails
    ASSERT_TRUE(data);
    ASSERT_EQ(pw, W);
    ASSERT_EQ(ph, H);
    // The row step uses W, which is right only because the decoded width was checked against it
    // above.
    auto px = [&](int x, int y) {
        const unsigned char* p = data.get() + (std::size_t(y) * W + x) * 4;
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    // The box is lit and the scene has no sun, so its red is only required to dominate, not to
    // reach 0.9 * 255.
    const glm::ivec4 centre = px(W / 2, H / 2);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    const glm::ivec4 green = px(60, 60);
    EXPECT_LT(green.r, 30);
    EXPECT_GT(green.g, 180);
    EXPECT_LT(green.b, 30);
    const glm::ivec4 sky = px(W - 5, 5);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 180);
    // A coarse grid of 10 rows by 16 columns. Blended canvas elements must not leave see-through
    // pixels in the file.
    for (int y = 0; y < H; y += 37)
        for (int x = 0; x < W; x += 41) ASSERT_EQ(px(x, y).a, 255);
    // The ranges are the label's own rectangle: 240 by 60 px around (500, 320) is x 380 to 620 and
    // y 290 to 350.
    int dark = 0;
    for (int y = 290; y < 350; ++y)
        for (int x = 380; x < 620; ++x) dark += px(x, y).r < 60 && px(x, y).g < 60 && px(x, y).b < 60;
    EXPECT_GT(dark, 100) << "black letters";
}

TEST_F(RenderOffscreen, BoxIsShadedByTheSunAndHidesWhatIsBehind) {
    // A lit box seen from the side shows two faces of different brightness; the near box covers the far one.
    auto* sun = w->create("Sun");
    sun->transform().set_euler_angles({50.0f, -30.0f, 0.0f});
    sun->add_component<engine::DirectionalLight>();
    // Straight behind the near box and unlit, so if the depth order failed, its pure blue would
    // show at the probes.
    box({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, true);
    auto* near = box({0.0f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.9f, 1.0f});
    // Turned by 45 degrees, the box points an edge at the camera, so probes to the left and right
    // of the middle fall on different faces.
    near->transform().set_euler_angles({0.0f, 45.0f, 0.0f});
    const engine::Bitmap b = capture();
    const glm::ivec3 left = at(b, {W / 2 - 20, H / 2}), right = at(b, {W / 2 + 20, H / 2});
    EXPECT_GT(std::abs(left.r - right.r), 15);
    // The near box is grey, with red and blue about equal; the far one would give red 0 and blue
    // 255.
    EXPECT_NEAR(left.r, left.b, 30) << "the far blue box must stay hidden";
    EXPECT_GT(std::min(left.r, right.r), 50) << "ambient light reaches the face turned away";
}

TEST_F(RenderOffscreen, ShapesReachingIntoViewDrawThoughTheirCentreIsOutside) {
    // Culled by its bounds, not its centre: a long bar centred far right still crosses the middle.
    auto* bar = box({20.5f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.1f, 1.0f}, true);
    // A length of 40 around x = 20.5 reaches from 0.5 to 40.5. The near end is just right of the
    // middle, which is why the probe sits 40 px to that side.
    bar->get_component<engine::MeshRenderer>()->size = {40.0f, 0.5f, 0.5f};
    const engine::Bitmap b = capture();
    const glm::ivec3 c = at(b, {W / 2 + 40, H / 2});
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 60);
}

TEST_F(RenderOffscreen, TransparentShapesBlendOverTheSky) {
    // The sky goes in behind the opaque shapes; a see-through one must still show it through itself.
    box({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.5f}, true);
    const engine::Bitmap b = capture();
    // The sky is read on the same row as the box, so a sky that changes with height does not upset
    // the comparison.
    const glm::ivec3 c = at(b, {W / 2, H / 2}), sky = at(b, {5, H / 2});
    // Half of 255 plus half of the sky behind it. Red 0 in the sky would give 128, and red 200
    // would give 228. Blue comes from the sky alone, so it would drop towards 0 if the box had
    // been blended before the sky was there.
    EXPECT_NEAR(c.r, 128 + sky.r / 2, 12);
    EXPECT_NEAR(c.b, sky.b / 2, 12);
}

TEST_F(RenderOffscreen, KeptFramebufferFollowsTheAskedSize) {
    box({0.0f, 0.0f, 0.0f}, {0.0f, 0.9f, 0.0f, 1.0f}, true);
    w.frame();
    // Smaller, then back to the first size, so a kept buffer has to be remade both ways: 640x360,
    // 320x120, 640x360.
    for (glm::ivec2 size : {glm::ivec2(W, H), glm::ivec2(W / 2, H / 3), glm::ivec2(W, H)}) {
        ASSERT_TRUE(shots_->draw(w.world(), size.x, size.y));
        const engine::Bitmap b = shots_->capture(w.world(), size.x, size.y);
        ASSERT_EQ(b.width, size.x);
        ASSERT_EQ(b.height, size.y);
        EXPECT_GT(at(b, glm::vec2(size) * 0.5f).g, 200) << size.x << "x" << size.y;
        // The box is green, so more blue than green means that neither the box nor an earlier
        // picture reaches the corner.
        EXPECT_LT(at(b, {2, 2}).g, at(b, {2, 2}).b) << "sky in the corner";
    }
    // A width of zero is refused with false.
    EXPECT_FALSE(shots_->draw(w.world(), 0, H));
}

// One fill setting with a point that must be painted and one that must not. A `filled` offset of 5
// or more means that there is no painted part to check.
struct FillCase {
    const char* name;
    engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 filled, empty;  // offsets in half sizes from the centre, y down
};

// Origins 0 and 1 are left and right for horizontal fills, bottom and top for vertical ones. For
// radial fills 0 to 3 are bottom, right, top and left. A quarter clockwise from the top covers the
// upper right, (0.4, -0.4) with y down; counter-clockwise it covers the upper left.
TEST_F(RenderOffscreen, FillAmountShowsThePartFromTheOrigin) {
    using F = engine::FillMethod;
    const FillCase cases[] = {
        {"horizontal_left", F::Horizontal, 0, true, 0.5f, {-0.5f, 0.0f}, {0.5f, 0.0f}},
        {"horizontal_right", F::Horizontal, 1, true, 0.5f, {0.5f, 0.0f}, {-0.5f, 0.0f}},
        {"vertical_bottom", F::Vertical, 0, true, 0.5f, {0.0f, 0.5f}, {0.0f, -0.5f}},
        {"vertical_top", F::Vertical, 1, true, 0.5f, {0.0f, -0.5f}, {0.0f, 0.5f}},
        {"radial_top_cw", F::Radial360, 2, true, 0.25f, {0.4f, -0.4f}, {-0.4f, -0.4f}},
        {"radial_top_ccw", F::Radial360, 2, false, 0.25f, {-0.4f, -0.4f}, {0.4f, -0.4f}},
        {"radial_bottom_cw", F::Radial360, 0, true, 0.25f, {-0.4f, 0.4f}, {0.4f, 0.4f}},
        {"radial_right_cw", F::Radial360, 1, true, 0.25f, {0.4f, 0.4f}, {0.4f, -0.4f}},
        {"radial_left_cw", F::Radial360, 3, true, 0.25f, {-0.4f, -0.4f}, {-0.4f, 0.4f}},
        {"radial_empty", F::Radial360, 2, true, 0.0f, {9.0f, 9.0f}, {0.4f, -0.4f}},
    };
    const glm::vec2 half{40.0f, 40.0f};
    std::vector<std::pair<const FillCase*, glm::vec2>> placed;
    int i = 0;
    for (const FillCase& c : cases) {
        // Five to a row, so that one capture serves all the cases. Case 7 goes to column 2, row 1,
        // at (280, 190). The steps of 110 and 120 px leave gaps between the 80 px images, so no
        // probe lands on a neighbour.
        const glm::vec2 centre{60.0f + float(i % 5) * 110.0f, 70.0f + float(i / 5) * 120.0f};
        auto* img = image(centre, half * 2.0f, {1.0f, 1.0f, 0.0f, 1.0f});
        img->fill_method = c.method;
        img->fill_origin = c.origin;
        img->fill_clockwise = c.clockwise;
        img->set_fill_amount(c.amount);
        // The pointer stays good because `cases` is a local array that outlives this list.
        placed.emplace_back(&c, centre);
        ++i;
    }
    const engine::Bitmap b = capture();
    // Low blue is what tells the fill from the sky seen through the empty part.
    auto yellow = [](glm::ivec3 p) { return p.r > 200 && p.g > 200 && p.b < 80; };
    for (const auto& [c, centre] : placed) {
        // Skips the empty radial case, whose 9.0 offset would point 360 px away from its image.
        if (c->filled.x < 5.0f) {
            EXPECT_TRUE(yellow(at(b, centre + c->filled * half))) << c->name << " filled part";
        }
        EXPECT_FALSE(yellow(at(b, centre + c->empty * half))) << c->name << " empty part";
    }
}

TEST_F(RenderOffscreen, SpritesPressedButtonsAndLabelsDraw) {
    // A white colour leaves the sprite's own colours as they are.
    auto* apple = image({60.0f, 60.0f}, {100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    apple->sprite = engine::emoji_sprite("\U0001F34E");
    // The face covers x 220 to 380 and y 170 to 230, so the corner probe at (221, 171) is one
    // pixel inside it.
    auto* face = image({300.0f, 200.0f}, {160.0f, 60.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    auto* button = face->game_object().add_component<engine::Button>();
    // Ties the pressed look to this image, which is the one measured below.
    button->target_image = face;
    auto* pixels = image({560.0f, 60.0f}, {60.0f, 60.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = sprite->height = 2;
    // Four pixels of four bytes, all zero, so only blue and alpha need filling in.
    sprite->rgba = std::make_shared<std::vector<std::uint8_t>>(16, 0);
    for (int k = 0; k < 4; ++k) {
        // The vector itself was created non-const just above, so writing through the cast is well
        // defined.
        auto& v = const_cast<std::vector<std::uint8_t>&>(*sprite->rgba);
        v[std::size_t(k) * 4 + 2] = 255;  // blue
        v[std::size_t(k) * 4 + 3] = 255;
    }
    pixels->sprite = sprite;

    const engine::Bitmap up = capture();
    const glm::ivec3 fruit = at(up, {60.0f, 65.0f});
    EXPECT_GT(fruit.r, 150);
    EXPECT_LT(fruit.g, 100);
    EXPECT_GT(at(up, {560.0f, 60.0f}).b, 200);
    EXPECT_LT(at(up, {560.0f, 60.0f}).r, 40);
    const glm::ivec3 released = at(up, {300.0f, 200.0f});
    EXPECT_GT(released.r, 240);
    // Rounded corners: the very corner of the button face shows what is behind it.
    EXPECT_LT(at(up, {221.0f, 171.0f}).r, 240);

    // The press is only fed here; the frame inside the next capture handles it. No release
    // follows, so the button is still held when drawn.
    w->service<engine::Input>().feed_pointer_press({300.0f, 200.0f});
    const engine::Bitmap down = capture();
    ASSERT_TRUE(button->pressed());
    EXPECT_LT(at(down, {300.0f, 200.0f}).r, released.r - 30) << "darker while held";
}

TEST_F(RenderOffscreen, EmojiInsideATextDrawInColourBetweenTheWords) {
    // Without a colour font there is no picture to look for, so the test is skipped rather than
    // failed.
    if (!engine::FontLibrary::shared().has_emoji_font()) GTEST_SKIP() << "no colour-emoji font";
    const std::string words = "I like \U0001F34E apples";
    const glm::vec2 centre{320.0f, 180.0f}, size{480.0f, 80.0f};
    auto* label = element(centre, size)->add_component<engine::Text>(words);
    label->font_size = 80.0f;  // 40 px here; black, which must not tint the picture
    const engine::Bitmap b = capture();

    // Where the layout puts the apple and the letters, in screen pixels.
    engine::TextStyle style;
    // This second layout has to match the label's: 80 canvas units are 40 px, the text is centred
    // both ways, and the box has the same size. Otherwise the apple's rectangle would not line up
    // with the drawn one.
    style.pixel_size = 40.0f;
    style.align = engine::TextAlign::Center;
    style.vertical_align = engine::TextVerticalAlign::Middle;
    const engine::TextLayout layout = engine::layout_text(engine::FontLibrary::shared(), words, style, size);
    ASSERT_EQ(layout.glyphs.size(), 12u);
    // Glyph positions count from the top left of the text box, here (80, 140) on screen.
    const glm::vec2 origin = centre - size * 0.5f;
    const engine::PlacedGlyph& apple = layout.glyphs[5];
    ASSERT_TRUE(apple.colour);
    auto red = [](glm::ivec3 p) { return p.r > 150 && p.g < 110 && p.b < 110; };
    int red_in = 0, red_out = 0, dark_letters = 0;
    for (int y = int(origin.y); y < int(origin.y + size.y); ++y)
        for (int x = int(origin.x); x < int(origin.x + size.x); ++x) {
            const glm::vec2 p = glm::vec2(float(x), float(y)) - origin;
            // One pixel of slack on each side takes in smoothed edges, which would otherwise count
            // as red outside the apple.
            const bool in_apple = p.x >= apple.position.x - 1.0f && p.x <= apple.position.x + apple.size.x + 1.0f &&
                                  p.y >= apple.position.y - 1.0f && p.y <= apple.position.y + apple.size.y + 1.0f;
            const glm::ivec3 c = at(b, {float(x), float(y)});
            if (red(c)) (in_apple ? red_in : red_out)++;
            if (!in_apple && c.r < 60 && c.g < 60 && c.b < 60) ++dark_letters;
        }
    // A quarter of the rectangle is enough, as the picture has clear corners and other colours: 40
    // by 40 px would need more than 400 red pixels. Black letters tinting the picture would fail
    // this.
    EXPECT_GT(red_in, int(apple.size.x * apple.size.y) / 4);
    EXPECT_EQ(red_out, 0);
    EXPECT_GT(dark_letters, 150) << "the words on either side";
    const engine::PlacedGlyph &e_of_like = layout.glyphs[4], &a_of_apples = layout.glyphs[6];
    // The neighbours must end before the apple and start after it, so the picture takes up its own
    // room in the line.
    EXPECT_LT(e_of_like.position.x + e_of_like.size.x, apple.position.x);
    EXPECT_GT(a_of_apples.position.x, apple.position.x + apple.size.x);
}

}  // namespace
