/*
 * Checks that the manager keeps each banner wish and applies it to whatever view exists, now or
 * once it has loaded. Store and privacy addresses go through the parental gate before they reach
 * the platform, so these tests answer the gate and then read the list of opened addresses. The
 * last tests cover the single instance: a second copy gives way to the first, which outlives scene
 * changes. Most tests run on the shared fixture, where the manager starts only on the first frame,
 * so several calls here come before its start.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/banner_view.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/url_filter.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/pop_up_manager.h"
#include "game/ads/popup_canvas.h"
#include "game/core/transcript.h"
#include "game/start/long_lived_objects.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/ads/gate_helpers.h"
#include "tests/support/test_world.h"

namespace {

using game::AdsInappManager;

using test::AdsFixture;

// usingMREC is left unset, so start-up schedules no medium rectangle either and any load of that
// unit would have to come from ShowMREC.
TEST_F(AdsFixture, MrecWishWithoutAViewIsOnlyRecorded) {
    ads->ShowMREC();
    EXPECT_TRUE(ads->isMRECShowing);
    w.frames(5);
    EXPECT_EQ(ads->bannerMREC, nullptr);
    EXPECT_EQ(net.call_count("load", engine::AdFormat::Banner, ads->admobBannerMRECID), 0)
        << "ShowMREC never requests a view";
    ads->HideMREC();
    EXPECT_FALSE(ads->isMRECShowing);
    EXPECT_EQ(ad_calls(), (std::vector<std::string>{"ShowMREC", "HideMREC"}));
}

TEST_F(AdsFixture, ShowBannerWithoutAViewLoadsOneAndTheLastWishWins) {
    ads->ShowBanner();
    ASSERT_NE(ads->bannerView, nullptr);
    EXPECT_EQ(net.call_count("load", engine::AdFormat::Banner), 1);
    w.frames(3);
    EXPECT_TRUE(ads->bannerView->visible());

    // Showing and hiding act on a loaded view at once, so no frame runs between the calls and the
    // checks.
    ads->HideBanner();
    ads->ShowBanner();
    EXPECT_TRUE(ads->bannerView->visible());
    ads->ShowBanner();
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerView->visible());
    // The few frames run here end before the scheduled banner request, half a second after
    // initialisation, could add a second load.
    EXPECT_EQ(net.call_count("load", engine::AdFormat::Banner), 1) << "an existing view is only shown or hidden";
}

TEST_F(AdsFixture, BannerHiddenWhileLoadingStaysHiddenWhenItArrives) {
    ads->ShowBanner();
    ads->HideBanner();
    w.frames(3);
    // The view must have finished loading, or the check below would pass merely because nothing
    // had arrived yet.
    ASSERT_TRUE(ads->bannerView->loaded());
    EXPECT_FALSE(ads->bannerView->visible());
}

TEST_F(AdsFixture, ExistingMrecViewFollowsShowAndHide) {
    // ShowMREC never makes a view, so the test puts one in place itself and loads it without the
    // manager.
    ads->bannerMREC = engine::BannerView::create(w.world(), "mrec", engine::AdSize::medium_rectangle(),
                                                 engine::AdAnchor::Center);
    ads->bannerMREC->load_ad();
    w.frames(3);
    ads->HideMREC();
    EXPECT_FALSE(ads->bannerMREC->visible());
    ads->ShowMREC();
    EXPECT_TRUE(ads->bannerMREC->visible());
}

TEST_F(AdsFixture, RateUsOpensTheEscapedStorePageOnAndroidOnly) {
    // The space and the ampersand have to be escaped as %20 and %26. A bare ampersand would end
    // the id parameter and cut the package name short.
    platform.set_application_identifier("com.kids school&day");
    // The other platforms go first, while the list of opened addresses is still empty, so one
    // check covers both.
    for (auto kind : {engine::PlatformKind::IOS, engine::PlatformKind::Desktop}) {
        platform.set_platform(kind);
        ads->RateUs();
    }
    EXPECT_TRUE(platform.opened_urls().empty());
    EXPECT_FALSE(test::gate_open(w.world())) << "nothing to open, nothing to ask";
    platform.set_platform(engine::PlatformKind::Android);
    ads->RateUs();
    EXPECT_TRUE(platform.opened_urls().empty()) << "a grown-up answers first";
    ASSERT_TRUE(test::answer_gate(w.world()));
    ASSERT_EQ(platform.opened_urls().size(), 1u);
    EXPECT_EQ(platform.opened_urls()[0], "https://play.google.com/store/apps/details?id=com.kids%20school%26day");
    // All three calls are in the transcript, including the two that opened nothing: a call is
    // recorded whatever the platform.
    EXPECT_EQ(ad_calls(), (std::vector<std::string>(3, "RateUs")));
}

TEST_F(AdsFixture, PublisherPagesFollowSelectStore) {
    std::set<std::string> privacy;
    // Accounts 0 to 6 lead to Google Play and 7 to 10 to the App Store. That makes eleven accounts
    // but ten privacy pages, since 0 and 7 share one.
    for (int i = 0; i <= 10; ++i) {
        ads->selectStore = static_cast<game::Stores>(i);
        ads->MoreGames();
        // Each address opens only after its gate is passed, so the gate is answered before the
        // next request is made.
        ASSERT_TRUE(test::answer_gate(w.world()));
        ads->PrivacyPolicy();
        ASSERT_TRUE(test::answer_gate(w.world()));
        // Each round adds two addresses: round 3 ends with eight, its store page at index 6 and
        // its policy at index 7. The count is asserted first because those indexes would otherwise
        // run past the end.
        ASSERT_EQ(platform.opened_urls().size(), static_cast<std::size_t>(2 * i + 2)) << "account " << i << " refused";
        const std::string& more = platform.opened_urls()[static_cast<std::size_t>(2 * i)];
        const std::string& policy = platform.opened_urls()[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_TRUE(more.starts_with(i <= 6 ? "https://play.google.com/" : "https://apps.apple.com/")) << more;
        EXPECT_TRUE(policy.starts_with("https://")) << policy;
        privacy.insert(policy);
    }
    EXPECT_EQ(privacy.size(), 10u) << "one page per account, 0 and 7 sharing";
    EXPECT_EQ(AdsInappManager::privacy_policy_addresses[0], AdsInappManager::privacy_policy_addresses[7]);
}

TEST_F(AdsFixture, OutOfRangeStoreOpensTheEmptyAddress) {
    engine::LogCapture log;
    // The last valid account is 10, so 11 is the first above the range and -1 the first below it.
    for (int i : {11, 12, -1}) {
        ads->selectStore = static_cast<game::Stores>(i);
        ads->MoreGames();
        ads->PrivacyPolicy();
    }
    EXPECT_TRUE(platform.opened_urls().empty()) << "the platform refuses the empty address";
    EXPECT_FALSE(test::gate_open(w.world())) << "nothing to open, nothing to ask";
    EXPECT_TRUE(log.contains("no publisher account 11", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("no publisher account -1", engine::LogLevel::Error));
}

TEST_F(AdsFixture, SecondCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
    // A Ref turns false when its object is destroyed, so the test can still ask about the second
    // copy after it has removed itself. No frame runs in between, so the copy goes as soon as the
    // component is added.
    engine::Ref<engine::GameObject> second = w->create("AdsInappManager");
    second->add_component<AdsInappManager>();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsInappManager::instance.get(), ads);
    // An empty scene replaces the current one. An object that belonged to the old scene would be
    // gone after these frames.
    w->scenes().load(w->scenes().add("menu", [](engine::World&) {}));
    w.frames(2);
    EXPECT_EQ(AdsInappManager::instance.get(), ads);
    EXPECT_EQ(AdsInappManager::find(w.world()), ads);
}

TEST(LongLivedObjects, CreatingThemAgainKeepsOneOfEach) {
    // A plain world is used because the fixture would already have put a manager in it.
    test::TestWorld w;
    game::create_long_lived_objects(w.world());
    // The first set gets a frame to start before the second is created, and two more frames follow
    // for the duplicates to go.
    w.frame();
    game::create_long_lived_objects(w.world());
    w.frames(2);
    for (const char* name : {"GlobalGameObject", "SoundManager", "AdsInappManager", "PopupCanvas"}) {
        int count = 0;
        for (const auto& root : w->roots())
            if (!root->destroyed() && root->name() == name) ++count;
        EXPECT_EQ(count, 1) << name;
    }
    EXPECT_TRUE(AdsInappManager::instance);
    EXPECT_TRUE(game::PopUpManager::instance);
    // The ad panels live under the manager, drawn above the popup.
    AdsInappManager* ads = AdsInappManager::instance.get();
    ASSERT_TRUE(ads->loadingAdPanel && ads->noAdAvailablePanel);
    // With the manager's object as their root, the panels survive scene changes together with it.
    EXPECT_EQ(ads->loadingAdPanel->root(), &ads->game_object());
    EXPECT_EQ(ads->noAdAvailablePanel->root(), &ads->game_object());
    EXPECT_GT(game::ad_panels_sort_order, game::popup_sort_order);
}

}  // namespace
