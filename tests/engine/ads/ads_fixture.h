/*
 * Turns ad callbacks into short strings in one journal, so a test can compare the kind and order
 * of events in a single expectation. A test creates or loads an ad, passes it to watch, steps the
 * world and reads the journal, clearing it between stages. Events fired before watch is called are
 * not recorded.
 */
#pragma once
// A headless world with the offline ad network, a 1280x720 screen at 2 pixels per dp, and an event
// journal the ads under test write into.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/app_state_notifier.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "tests/support/test_world.h"

namespace ads_test {

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        net.density = 2.0f;
    }

    // The closure holds its own copy of the name but points back at this fixture, so it must not
    // run after the fixture is gone.
    std::function<void()> note(std::string name) {
        return [this, name] { journal.push_back(name); };
    }

    void watch(engine::BannerView& b) {
        b.on_loaded.add(note("loaded"));
        b.on_load_failed.add([this](const engine::LoadAdError& e) { journal.push_back("failed " + std::to_string(e.code)); });
        b.on_impression.add(note("impression"));
        b.on_paid.add([this](const engine::AdValue& v) { journal.push_back("paid " + std::to_string(v.value_micros)); });
        b.on_clicked.add(note("clicked"));
        b.on_opened.add(note("opened"));
        b.on_closed.add(note("closed"));
    }

    // Unlike the banner version, a payment is noted without its amount, so the expected entry is
    // plain "paid".
    void watch(engine::FullScreenAd& ad) {
        ad.on_full_screen_opened.add(note("opened"));
        ad.on_full_screen_closed.add(note("closed"));
        ad.on_full_screen_failed.add([this](const engine::AdError& e) { journal.push_back("show failed " + std::to_string(e.code)); });
        ad.on_impression.add(note("impression"));
        ad.on_paid.add([this](const engine::AdValue&) { journal.push_back("paid"); });
        ad.on_clicked.add(note("clicked"));
    }

    // Shares the journal with the ad events, which lets a test check where the app's state changes
    // fall among them.
    void watch_app_state() {
        w->service<engine::AppStateNotifier>().on_state_changed.add([this](engine::AppState s) {
            journal.push_back(s == engine::AppState::Background ? "background" : "foreground");
        });
    }

    // Press, release (the ad takes it), and the frame its events arrive in.
    void tap(glm::vec2 p) {
        w->service<engine::Input>().tap(p);
        w.frames(3);
    }

    // Declared before net, which is a reference to a service obtained from this world.
    test::TestWorld w;
    engine::OfflineAdNetwork& net = w->service<engine::OfflineAdNetwork>();
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace ads_test
