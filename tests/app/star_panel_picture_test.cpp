// The menu's star panel as the child sees it after tapping Rate: drawn into a PNG file, its window has
// round corners (the dimmed menu shows in them) and a Close button from the start. With
// STAR_PANEL_PNG=FILE the picture is also kept there (docs/star-panel.png is one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <stb_image.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "game/ads/rating.h"
#include "game/core/ui_kit.h"
#include "game/start/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

// Opens the star panel by tapping Rate through the input service, then renders the same world
// twice, with the panel's window and with it hidden. The second picture is the reference for what
// should show through the window's corners. One size serves the screen and both renders, so a
// point of the window's screen rectangle is also a pixel position in the files.
constexpr int W = 1280, H = 720;

struct Png {
    int width = 0, height = 0;
    // The decoder allocates the pixels, so its own free function is the deleter; a Png can be
    // moved but not copied.
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    // Fractions are cut off: in a picture 1280 wide, (2.7, 1.2) reads from byte (1 * 1280 + 2) * 3
    // = 3846. There is no range check, so the point must lie inside a loaded picture.
    glm::ivec3 at(glm::vec2 p) const {
        const unsigned char* px = data.get() + (static_cast<int>(p.y) * width + static_cast<int>(p.x)) * 3;
        return {px[0], px[1], px[2]};
    }
};

Png load_png(const std::string& path) {
    Png png;
    int channels = 0;
    // The final 3 forces three bytes per pixel whatever the file holds, which at() relies on. A
    // failed load leaves data null, and the caller checks for that.
    png.data.reset(stbi_load(path.c_str(), &png.width, &png.height, &channels, 3));
    return png;
}

// Channels are compared one by one and the limit is inclusive: with a tolerance of 8, 100 matches
// 108 but not 109.
bool near(glm::ivec3 a, glm::ivec3 b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(StarPanel, OpensFromTheMenuWithRoundCornersAndClose) {
    if (!engine::window_support_available()) GTEST_SKIP() << "no GL context can be made here";
    test::TempDir dir{"star_panel"};
    test::TestWorld w;
    game::SessionOptions options;
    options.data_dir = dir.path;
    game::start_session(w.world(), options);
    w->service<engine::Screen>().size = {float(W), float(H)};
    w->scenes().load(game::scene::Menu);
    auto& screen = w->service<engine::ScreenTree>();
    ASSERT_TRUE(w.until([&] { return screen.button_labelled("Rate") != nullptr; }, 60 * 30)) << "the menu shows Rate";
    w->service<engine::Input>().tap(screen.button_labelled("Rate")->center());
    w.seconds(1.0);

    game::Rating* rating = game::Rating::instance.get();
    ASSERT_TRUE(rating && rating->rateUs && rating->rateUs->active_in_hierarchy()) << "Rate opened the star panel";
    EXPECT_NE(screen.button_labelled("Close"), nullptr) << "a way out before any star is chosen";
    EXPECT_FALSE(rating->rateUsButton->active_in_hierarchy());

    engine::GameObject* window = rating->rateUs->child(0);
    // Measured while the window is still active, before it is hidden for the second picture.
    const engine::Rect frame = window->get_component<engine::RectTransform>()->screen_rect();
    const std::string path = (dir.path / "star-panel.png").string();
    const std::string behind = (dir.path / "behind.png").string();
    ASSERT_TRUE(engine::render_to_png(w.world(), path, W, H));
    // Only the child is switched off; rateUs stays active, so the rest of what it draws is in both
    // pictures.
    window->set_active(false);  // what the window stands on: the dimmed menu
    ASSERT_TRUE(engine::render_to_png(w.world(), behind, W, H));
    window->set_active(true);
    // With the variable unset getenv gives null and nothing is copied. A copy that fails throws
    // and so fails the test.
    if (const char* keep = std::getenv("STAR_PANEL_PNG"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    const Png png = load_png(path), back = load_png(behind);
    ASSERT_TRUE(png.data && back.data);
    ASSERT_EQ(png.width, W);

    const glm::ivec3 face = glm::ivec3(glm::vec3(game::colour::butter) * 255.0f);
    // The sample is 3% in from the left edge at mid-height, away from the corners: 18 pixels in
    // for a window 600 wide.
    EXPECT_TRUE(near(png.at({frame.min.x + frame.size.x * 0.03f, frame.center().y}), face, 40)) << "the window's face";
    // The far edges lie one past the last pixel, hence the subtraction: a window from 340 to 940
    // has its last column at 939.
    const glm::vec2 corners[] = {frame.min, {frame.max().x - 1.0f, frame.min.y}, {frame.min.x, frame.max().y - 1.0f},
                                 frame.max() - glm::vec2(1.0f)};
    for (const glm::vec2& c : corners) {
        SCOPED_TRACE("corner at " + std::to_string(int(c.x)) + ", " + std::to_string(int(c.y)));
        // The menu behind differs from place to place, so each corner is compared with the same
        // pixel of the second picture rather than with a fixed colour.
        EXPECT_TRUE(near(png.at(c), back.at(c), 8)) << "the background shows in the corner";
    }
}

}  // namespace
