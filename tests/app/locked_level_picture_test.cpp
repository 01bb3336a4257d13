// The menu as a child taps it: the character choice has a Back button in its top-left corner, and a
// tap on a locked level reaches it, shakes it and puts "Finish level 1 first" at the top. With
// LOCKED_LEVEL_PNG=FILE and CHARACTER_BACK_PNG=FILE the pictures are kept (docs/locked-level.png and
// docs/character-back.png are these).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ads/offline_ad_network.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/text.h"
#include "game/menu/main_menu.h"
#include "game/start/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

// The screen service is set to this size and both pictures are rendered at it, so the layout and
// the pictures use the same pixels.
constexpr int kMenuW = 1280, kMenuH = 720;

// Does nothing when the variable is unset. An earlier picture at the target is replaced, and a
// copy that fails throws, which fails the test.
void keep(const std::string& path, const char* variable) {
    if (const char* to = std::getenv(variable))
        std::filesystem::copy_file(path, to, std::filesystem::copy_options::overwrite_existing);
}

TEST(MenuByTaps, TheCharacterChoiceHasBackAndALockedLevelSaysWhichToFinish) {
    test::TempDir dir{"locked_level"};
    test::TestWorld w;
    game::SessionOptions options;
    options.data_dir = dir.path;
    game::start_session(w.world(), options);
    w->service<engine::Screen>().size = {float(kMenuW), float(kMenuH)};
    w->scenes().load(game::scene::Menu);
    auto& screen = w->service<engine::ScreenTree>();
    auto& input = w->service<engine::Input>();
    // Looks the button up by its label at each tap, so no node is held from one panel to the next.
    // A missing button is recorded as a failure but ends only this lambda, not the test.
    auto tap = [&](const char* label) {
        const engine::ScreenNode* b = screen.button_labelled(label);
        ASSERT_NE(b, nullptr) << label;
        input.tap(b->center());
        w.frames(2);
    };
    ASSERT_TRUE(w.until([&] { return screen.button_labelled("Play") != nullptr; }, 60 * 30));
    tap("Play");
    // Time for the loading break to bring up its full-screen ad, which is closed before the wait
    // for Select starts.
    w.seconds(3.5);
    w->service<engine::OfflineAdNetwork>().close_full_screen();  // the loading break's ad
    ASSERT_TRUE(w.until([&] { return screen.button_labelled("Select") != nullptr; }, 60 * 10));

    const engine::ScreenNode* back = screen.button_labelled("Back");
    ASSERT_NE(back, nullptr) << "the character choice has a Back button";
    // The centre must lie in the first quarter each way: left of 320 and above 180.
    EXPECT_LT(back->rect.center().x, kMenuW * 0.25f);
    EXPECT_LT(back->rect.center().y, kMenuH * 0.25f) << "in the top-left corner";
    EXPECT_GE(back->rect.size.y, 80.0f) << "big enough for a small finger";
    // Only the pictures depend on window support; the checks on buttons, text and shaking run
    // without it.
    const bool pictures = engine::window_support_available();
    if (pictures) {
        const std::string path = (dir.path / "character-back.png").string();
        ASSERT_TRUE(engine::render_to_png(w.world(), path, kMenuW, kMenuH));
        keep(path, "CHARACTER_BACK_PNG");
    }
    tap("Back");
    EXPECT_NE(screen.button_labelled("Play"), nullptr) << "Back leads to the main panel";
    tap("Play");
    w.seconds(3.5);
    w->service<engine::OfflineAdNetwork>().close_full_screen();
    ASSERT_TRUE(w.until([&] { return screen.button_labelled("Select") != nullptr; }, 60 * 10));
    tap("Select");
    w.seconds(0.5);  // the list lays itself out for the screen

    // Found by tag and label together, since the label is just the level's number.
    const engine::ScreenNode* locked = nullptr;
    for (const engine::ScreenNode& n : screen.nodes())
        if (n.tag == "level" && n.label == "2") locked = &n;
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->enabled) << "read as locked";
    EXPECT_TRUE(locked->reachable);
    // The object is taken from the node before any frame runs, because the loop below follows its
    // rotation from frame to frame.
    engine::GameObject* button = locked->object.get();
    input.tap(locked->center());
    float widest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        w.frame();
        // The remainder folds the angle into -180 to 180, so a tilt of 355 counts as 5 and not as
        // 355. The largest tilt of the twelve frames is kept, as a shake also passes through
        // upright.
        widest = std::max(widest, std::abs(std::remainder(button->transform().local_euler_angles().z, 360.0f)));
    }
    game::MainMENU& menu = *game::MainMENU::instance;
    EXPECT_EQ(menu.levelTitle->text, "Finish level 1 first") << "the tap reached the locked level";
    EXPECT_GT(widest, 4.0f) << "it shakes";
    if (pictures) {
        const std::string path = (dir.path / "locked-level.png").string();
        ASSERT_TRUE(engine::render_to_png(w.world(), path, kMenuW, kMenuH));
        keep(path, "LOCKED_LEVEL_PNG");
    }
}

}  // namespace
