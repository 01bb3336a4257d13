// The parental gate as a grown-up sees it after the menu's More Games, on a wide phone and an upright
// one: drawn into a PNG file, every key and Cancel whole on screen and reachable, and no ad drawn.
// With GATE_PNG_DIR=DIR the pictures are also kept there (docs/gate_2400.png and
// docs/gate_portrait.png are two).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ads/offline_ad_network.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/screen_tree.h"
#include "game/ads/parental_gate.h"
#include "game/start/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

struct Phone {
    const char* name;
    int width, height;
    float density;
};

TEST(GatePicture, MoreGamesOpensAWholeGateWithNoAdOnPhones) {
    if (!engine::window_support_available()) GTEST_SKIP() << "no GL context can be made here";
    for (const Phone& phone : {Phone{"2400", 2400, 1080, 2.625f}, Phone{"portrait", 720, 1280, 1.0f}}) {
        SCOPED_TRACE(phone.name);
        test::TempDir dir{"gate_picture"};
        test::TestWorld w;
        game::SessionOptions options;
        options.data_dir = dir.path;
        game::start_session(w.world(), options);
        auto& screen_size = w->service<engine::Screen>();
        screen_size.size = {float(phone.width), float(phone.height)};
        screen_size.density = phone.density;
        w->service<engine::OfflineAdNetwork>().density = phone.density;
        w->scenes().load(game::scene::StartUp);  // where the ad manager behind More Games is made
        w.frames(2);
        w->service<engine::PreferencesStore>().set_int("start", 1);  // the menu's main panel at once
        w->scenes().load(game::scene::Menu);
        auto& screen = w->service<engine::ScreenTree>();
        ASSERT_TRUE(w.until([&] { return screen.button_labelled("More Games") != nullptr; }, 60 * 30));
        w.seconds(1.0);  // the banner has loaded and shows
        w->service<engine::Input>().tap(screen.button_labelled("More Games")->center());
        ASSERT_TRUE(w.until(
            [&] {
                const game::ParentalGate* gate = game::ParentalGate::find(w.world());
                return gate && gate->is_open();
            },
            60 * 2))
            << "More Games asks a grown-up first";
        w.seconds(0.5);

        screen.invalidate();
        const engine::Rect whole{glm::vec2(0.0f), screen_size.size};
        const auto keys = screen.all(engine::ScreenRole::Button, "gate key");
        EXPECT_EQ(keys.size(), 10u);
        const engine::ScreenNode* cancel = screen.button_labelled("Cancel");
        ASSERT_NE(cancel, nullptr);
        auto controls = keys;
        controls.push_back(cancel);
        for (const engine::ScreenNode* c : controls) {
            EXPECT_TRUE(c->reachable) << c->label;
            EXPECT_TRUE(whole.contains(c->rect.min) && whole.contains(c->rect.max())) << c->label << " is cut off";
        }
        EXPECT_TRUE(screen.all(engine::ScreenRole::Image, "ad").empty()) << "no banner over the gate";

        const std::string path = (dir.path / "gate.png").string();
        ASSERT_TRUE(engine::render_to_png(w.world(), path, phone.width, phone.height));
        if (const char* keep = std::getenv("GATE_PNG_DIR"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / ("gate_" + std::string(phone.name) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
