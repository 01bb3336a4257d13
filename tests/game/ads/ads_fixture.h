#pragma once
// A headless world with the ad manager on its object "AdsInappManager" (with its two panels) and
// the offline network behind it. Nothing has run yet: the manager starts on the first frame, so a
// test can set up the network first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/offline_ad_network.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "game/ads/ad_panels.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/core/transcript.h"
#include "tests/support/test_world.h"

namespace test {

struct AdsFixture : ::testing::Test {
    TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    engine::Platform& platform = w->service<engine::Platform>();
    engine::OfflineAdNetwork& net = w->service<engine::OfflineAdNetwork>();
    game::AdsInappManager* ads = nullptr;

    void SetUp() override {
        ads = w->create("AdsInappManager")->add_component<game::AdsInappManager>();
        game::create_ad_panels(w.world(), *ads);
    }

    // Runs frames until the package has answered the initialisation.
    void initialise() {
        ASSERT_TRUE(w.until([&] { return ads->isAdmobInitialized; }, 600));
    }
    bool loading_panel() const { return ads->loadingAdPanel && ads->loadingAdPanel->active_self(); }
    bool no_ad_panel() const { return ads->noAdAvailablePanel && ads->noAdAvailablePanel->active_self(); }

    // The screens' requests, in order.
    std::vector<std::string> ad_calls() const {
        std::vector<std::string> out;
        for (const auto* e : transcript.all("ad"))
            if (!e->text("call").empty()) out.push_back(e->text("call"));
        return out;
    }
    // What the ads of one format did, in order ("load", "loaded", "retry", ...).
    std::vector<std::string> ad_whats(const std::string& format) const {
        std::vector<std::string> out;
        for (const auto* e : transcript.all("ad"))
            if (e->text("format") == format) out.push_back(e->text("what"));
        return out;
    }
    // The delays of one format's retries, in order.
    std::vector<double> retry_delays(const std::string& format) const {
        std::vector<double> out;
        for (const auto* e : transcript.all("ad"))
            if (e->text("format") == format && e->text("what") == "retry")
                if (const auto* after = e->field("after")) out.push_back(std::get<double>(*after));
        return out;
    }
};

}  // namespace test
