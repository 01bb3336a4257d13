// The HUD's and the level-complete panel's buttons are big enough for a small finger, and the ad
// manager's loading card leaves the level-complete buttons in reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/ads/ad_panels.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/core/ui_kit.h"
#include "game/school/school_scene_hud.h"
#include "tests/support/test_world.h"

namespace {

// Builds the HUD alone, without the school scene, and lists its buttons as they stand after a
// frame. The screen size is fixed before the build because the tests measure in pixels: 80 of 720
// is a ninth of the height.
struct HudButtons : ::testing::Test {
    test::TestWorld w;
    game::school_scene::Hud hud;

    void SetUp() override {
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        hud = game::school_scene::build_hud(w.world(), nullptr);
    }

    // The reachable buttons on screen, by label.
    std::vector<engine::ButtonOnScreen> shown() {
        // Runs a frame first so that objects just switched on or off are taken into account. Each
        // call therefore moves the world's time on.
        w.frame();
        std::vector<engine::ButtonOnScreen> out;
        for (const engine::ButtonOnScreen& b : engine::find_buttons(w.world()))
            if (b.reachable) out.push_back(b);
        return out;
    }
};

// Shows one set of objects at a time, looks up the expected labels among the reachable buttons,
// then compares each pair of buttons once by starting j after i.
TEST_F(HudButtons, EveryButtonAChildTapsIsAtLeast80PixelsTall) {
    struct Case {
        const char* what;
        std::vector<engine::GameObject*> show;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"play", {hud.hud_objects[1].get(), hud.pause_button, hud.objective_button}, {"Sound On", "Music On", "Pause", "?"}},
        {"level complete", {hud.level_complete}, {"Next", "Replay", "Menu"}},
        {"pause", {hud.pause_panel}, {"Resume", "Replay", "Settings", "Menu"}},
    };
    for (const Case& c : cases) {
        for (engine::GameObject* o : c.show) o->set_active(true);
        const std::vector<engine::ButtonOnScreen> buttons = shown();
        for (const std::string& label : c.labels) {
            const auto it = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.label == label; });
            // Fatal, because the next line dereferences the iterator. It also ends the test, so
            // later cases are not tried.
            ASSERT_NE(it, buttons.end()) << c.what << ": " << label;
            EXPECT_GE(it->screen_rect.height(), 80.0f) << c.what << ": " << label;
        }
        // Neighbours keep apart: no two of the panel's buttons share a pixel.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(buttons[i].screen_rect.overlaps(buttons[j].screen_rect))
                    << c.what << ": " << buttons[i].label << " and " << buttons[j].label;
        // "Replay" and "Menu" appear in two of the cases. A panel left on could supply the match
        // for the next one, and its buttons would join the overlap check.
        for (engine::GameObject* o : c.show) o->set_active(false);
    }
}

// Takes each pair from on to off and back by invoking the click handler directly, reading the
// visible button again after each change.
TEST_F(HudButtons, SoundAndMusicButtonsShowThePresentStateInPictureAndWord) {
    namespace pic = game::ui_kit::picture;
    hud.hud_objects[1]->set_active(true);
    // The one button of a pair a child sees: its word and its picture.
    auto face = [&](const std::string& word) -> std::pair<engine::Button*, std::string> {
        // rfind with position 0 is a prefix test, so "Sound" finds the button whether its label is
        // "Sound On" or "Sound Off".
        for (const engine::ButtonOnScreen& b : shown())
            if (b.label.rfind(word, 0) == 0) {
                engine::GameObject* picture = b.button->game_object().find_child("Picture");
                // A button with no picture gives an empty string, so the comparison fails instead
                // of a null being dereferenced.
                return {b.button.get(), picture ? picture->get_component<engine::Text>()->text : ""};
            }
        return {nullptr, ""};
    };
    const struct {
        const char* word;
        const char* on;
        const char* off;
    } pairs[] = {{"Sound", pic::sound_on, pic::sound_off}, {"Music", pic::music_on, pic::music_off}};
    for (const auto& p : pairs) {
        const std::string word = p.word;
        auto [button, picture] = face(word);
        ASSERT_NE(button, nullptr) << word;
        EXPECT_EQ(button->game_object().find_child("Label")->get_component<engine::Text>()->text, word + " On");
        EXPECT_EQ(picture, p.on) << word << " plays: a speaker that sounds";
        button->on_click.invoke();
        // Looked up afresh, since the click may have put the other button of the pair on show. The
        // second click must go to the one now visible.
        std::tie(button, picture) = face(word);
        ASSERT_NE(button, nullptr) << word;
        EXPECT_EQ(button->game_object().find_child("Label")->get_component<engine::Text>()->text, word + " Off");
        EXPECT_EQ(picture, p.off) << word << " is silent: crossed out";
        button->on_click.invoke();
        EXPECT_EQ(face(word).second, p.on) << word << " back on";
    }
}

// Puts the loading card and the level-complete panel up together. It calls find_buttons itself
// because shown() drops unreachable buttons, and here those must be seen and reported.
TEST_F(HudButtons, TheAdLoadingCardLeavesTheLevelCompleteButtonsInReach) {
    auto* ads = w->create("AdsInappManager")->add_component<game::AdsInappManager>();
    game::create_ad_panels(w.world(), *ads);
    hud.level_complete->set_active(true);
    ads->loadingAdPanel->set_active(true);
    w.frame();
    const engine::Rect card = ads->loadingAdPanel->get_component<engine::RectTransform>()->screen_rect();
    // A card with no width would overlap nothing, and the checks below would prove nothing.
    ASSERT_GT(card.width(), 0.0f);
    int seen = 0;
    for (const engine::ButtonOnScreen& b : engine::find_buttons(w.world())) {
        if (b.label != "Next" && b.label != "Replay" && b.label != "Menu") continue;
        ++seen;
        EXPECT_TRUE(b.reachable) << b.label;
        EXPECT_FALSE(b.screen_rect.overlaps(card)) << b.label;
    }
    // The loop passes over a missing button in silence, so the count is what shows that all three
    // were tested.
    EXPECT_EQ(seen, 3);
}

}  // namespace
