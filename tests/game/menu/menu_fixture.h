#pragma once
// A run with the game's build list of start-up and menu scenes and a stand-in school scene, so the
// menu's scene changes can be followed without the school.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/offline_ad_network.h"
#include "engine/core/frame_phase.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "game/start/scene_list.h"
#include "tests/support/test_world.h"

namespace menu_test {

class Run : public ::testing::Test {
protected:
    test::TestWorld w;
    engine::LogCapture log;
    game::Transcript* transcript = nullptr;
    std::vector<std::pair<int, double>> scene_starts;  // index, game time

    void SetUp() override {
        // A user who closes every full-screen ad as soon as it shows: the game stands still under one.
        w->add_phase_hook(engine::FramePhase::Animation, [this] { w->service<engine::OfflineAdNetwork>().close_full_screen(); });
        transcript = &w->service<game::Transcript>();
        auto& scenes = w->scenes();
        scenes.add("StartUp", game::build_start_up_scene);
        scenes.add("MainMenu", game::build_menu_scene);
        scenes.add("SchoolScene", [](engine::World& world) { world.create("School"); });
        scenes.on_scene_started([this](int index, const std::string&) {
            scene_starts.emplace_back(index, w->time().time);
        });
    }

    engine::PreferencesStore& prefs() { return w->service<engine::PreferencesStore>(); }
    engine::Input& input() { return w->service<engine::Input>(); }

    // Start-up objects, then the menu scene built and awake.
    void open_menu() {
        w->scenes().load(0);
        w.frame();
        w->scenes().load(1);
        w.frame();
    }

    void press_escape() {
        input().feed_key(engine::Key::Escape, true);
        w.frame();
        input().feed_key(engine::Key::Escape, false);
        w.frame();
    }

    // The screens' requests to the ad manager, without what the ads themselves did.
    std::vector<std::string> ad_calls() const {
        std::vector<std::string> out;
        for (const auto* e : transcript->all("ad"))
            if (!e->text("call").empty()) out.push_back(e->text("call"));
        return out;
    }
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        for (const auto* e : transcript->all("sound")) out.push_back(e->text("cue"));
        return out;
    }
};

}  // namespace menu_test
