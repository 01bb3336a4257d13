// The HUD's and the level-complete panel's buttons are big enough for a small finger, and the ad
// manager's loading card leaves the level-complete buttons in reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "game/ads/ad_panels.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/school/school_scene_hud.h"
#include "tests/support/test_world.h"

namespace {

// Builds the HUD alone, without the school scene. The screen size is set before building, so the
// pixel limits below refer to a 1280 by 720 screen.
struct HudButtons : ::testing::Test {
    test::TestWorld w;
    game::school_scene::Hud hud;

    void SetUp() override {
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        hud = game::school_scene::build_hud(w.world(), nullptr);
    }

    // The reachable buttons on screen, by label.
    std::vector<engine::ButtonOnScreen> shown() {
        // The frame comes first so that objects just switched on or off are up to date before the
        // buttons are collected.
        w.frame();
        std::vector<engine::ButtonOnScreen> out;
        for (const engine::ButtonOnScreen& b : engine::find_buttons(w.world()))
            if (b.reachable) out.push_back(b);
        return out;
    }
};

// Each case switches on one group of objects, looks up its labels among the reachable buttons, and
// switches the group off again.
TEST_F(HudButtons, EveryButtonAChildTapsIsAtLeast80PixelsTall) {
    struct Case {
        const char* what;
        std::vector<engine::GameObject*> show;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"play", {hud.hud_objects[1].get(), hud.pause_button, hud.objective_button}, {"Sound Off", "Music Off", "Pause", "?"}},
        {"level complete", {hud.level_complete}, {"Next", "Replay", "Menu"}},
        {"pause", {hud.pause_panel}, {"Resume", "Replay", "Settings", "Menu"}},
    };
    for (const Case& c : cases) {
        for (engine::GameObject* o : c.show) o->set_active(true);
        const std::vector<engine::ButtonOnScreen> buttons = shown();
        for (const std::string& label : c.labels) {
            const auto it = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.label == label; });
            // Fatal, because the iterator is dereferenced on the next line.
            ASSERT_NE(it, buttons.end()) << c.what << ": " << label;
            EXPECT_GE(it->screen_rect.height(), 80.0f) << c.what << ": " << label;
        }
        // Neighbours keep apart: no two of the panel's buttons share a pixel.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(buttons[i].screen_rect.overlaps(buttons[j].screen_rect))
                    << c.what << ": " << buttons[i].label << " and " << buttons[j].label;
        // Replay and Menu occur in two cases and the search takes the first match by label, so a
        // panel left on could be measured in place of the next one.
        for (engine::GameObject* o : c.show) o->set_active(false);
    }
}

// The card and the level-complete panel are shown together, then each of the three buttons must be
// both reachable and clear of the card's rectangle.
TEST_F(HudButtons, TheAdLoadingCardLeavesTheLevelCompleteButtonsInReach) {
    auto* ads = w->create("AdsInappManager")->add_component<game::AdsInappManager>();
    game::create_ad_panels(w.world(), *ads);
    hud.level_complete->set_active(true);
    ads->loadingAdPanel->set_active(true);
    w.frame();
    const engine::Rect card = ads->loadingAdPanel->get_component<engine::RectTransform>()->screen_rect();
    // A card without width would make the overlap checks pass for nothing.
    ASSERT_GT(card.width(), 0.0f);
    int seen = 0;
    for (const engine::ButtonOnScreen& b : engine::find_buttons(w.world())) {
        // Unreachable buttons are kept here, unlike in shown(), so a blocked one fails under its
        // own label.
        if (b.label != "Next" && b.label != "Replay" && b.label != "Menu") continue;
        ++seen;
        EXPECT_TRUE(b.reachable) << b.label;
        EXPECT_FALSE(b.screen_rect.overlaps(card)) << b.label;
    }
    // Exactly three matches: a missing button or a second one with the same label fails.
    EXPECT_EQ(seen, 3);
}

}  // namespace
