#include "game/ads/ads_inapp_manager.h"

#include <cstdio>

#include "engine/ads/banner_view.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/transcript.h"

namespace game {

const std::array<std::string, 11> AdsInappManager::privacy_policy_addresses = {
    "https://sunnydesk-games.example/privacy-policy.html",
    "https://brightkite-apps.example/privacy",
    "https://littleowlstudio.example/privacy-policy",
    "https://paperboat-kids.example/privacy.html",
    "https://crayonbox-games.example/legal/privacy",
    "https://happyhive-apps.example/privacy-policy.html",
    "https://tinytrain-games.example/privacy",
    "https://sunnydesk-games.example/privacy-policy.html",
    "https://bluewhale-kids.example/privacy-policy",
    "https://goldenstar-apps.example/privacy.html",
    "https://redballoon-games.example/legal/privacy-policy",
};

const std::array<std::string, 11> AdsInappManager::more_games_addresses = {
    "https://play.google.com/store/apps/dev?id=6120934775281930517",
    "https://play.google.com/store/apps/dev?id=7433185920611843028",
    "https://play.google.com/store/apps/developer?id=Little+Owl+Studio",
    "https://play.google.com/store/apps/developer?id=Paper+Boat+Kids",
    "https://play.google.com/store/apps/dev?id=5089217346620098131",
    "https://play.google.com/store/apps/developer?id=Happy+Hive+Apps",
    "https://play.google.com/store/apps/dev?id=8817306652148920774",
    "https://apps.apple.com/us/developer/apple-tree-learning/id1478203965",
    "https://apps.apple.com/us/developer/blue-whale-kids/id1530917224",
    "https://apps.apple.com/us/developer/golden-star-apps/id1392648051",
    "https://apps.apple.com/us/developer/red-balloon-games/id1611740389",
};

void AdsInappManager::awake() { engine::claim_single_instance(instance, *this); }

void AdsInappManager::on_destroy() {
    for (auto* view : {&bannerView, &bannerMREC}) {
        if (*view) (*view)->destroy();
        view->reset();
    }
    engine::release_single_instance(instance, *this);
}

AdsInappManager* AdsInappManager::find(engine::World& world) {
    engine::GameObject* o = world.find("AdsInappManager");
    return o ? o->get_component<AdsInappManager>() : nullptr;
}

void AdsInappManager::note(const char* call) { record(world(), "ad", {{"call", std::string(call)}}); }

void AdsInappManager::ShowBanner() {
    note("ShowBanner");
    isBannerShowing = true;
    if (bannerView)
        bannerView->show();
    else
        RequestAdmobBanner();
}

void AdsInappManager::HideBanner() {
    note("HideBanner");
    isBannerShowing = false;
    if (bannerView) bannerView->hide();
}

void AdsInappManager::ShowMREC() {
    note("ShowMREC");
    isMRECShowing = true;
    if (bannerMREC) bannerMREC->show();
}

void AdsInappManager::HideMREC() {
    note("HideMREC");
    isMRECShowing = false;
    if (bannerMREC) bannerMREC->hide();
}

void AdsInappManager::ShowInterstitial() { note("ShowInterstitial"); }

bool AdsInappManager::IsInterstitialReady() const { return false; }

void AdsInappManager::FetchAndCheckRewardedAd(const std::string& rewardID) {
    record(world(), "ad", {{"call", std::string("FetchAndCheckRewardedAd")}, {"reward", rewardID}});
}

void AdsInappManager::RequestAdmobBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = engine::BannerView::create(world(), admobBannerID, engine::AdSize::banner(), selectAdmobAdPosition);
    bannerView->load_ad({});
    ListenToAdEvents();
}

void AdsInappManager::ListenToAdEvents() {
    // The package shows a view when its ad arrives; hide it again if the screens no longer want it.
    std::weak_ptr<engine::BannerView> weak = bannerView;
    engine::Ref<AdsInappManager> self(this);
    bannerView->on_loaded.add([weak, self] {
        auto view = weak.lock();
        if (self && view && !self->isBannerShowing) view->hide();
    });
}

void AdsInappManager::RateUs() {
    note("RateUs");
    auto& platform = world().service<engine::Platform>();
    if (platform.platform() != engine::PlatformKind::Android) return;
    platform.open_url(std::string(store_details_address) + url_escape(platform.application_identifier()));
}

void AdsInappManager::open_page(const std::array<std::string, 11>& table, const char* which) {
    const auto index = static_cast<unsigned>(static_cast<int>(selectStore));
    const std::string address = index <= 10u ? table[index] : std::string();
    if (address.empty()) engine::log_error(std::string(which) + ": no publisher account " + std::to_string(static_cast<int>(selectStore)));
    world().service<engine::Platform>().open_url(address);
}

void AdsInappManager::MoreGames() {
    note("MoreGames");
    open_page(more_games_addresses, "MoreGames");
}

void AdsInappManager::PrivacyPolicy() {
    note("PrivacyPolicy");
    open_page(privacy_policy_addresses, "PrivacyPolicy");
}

std::string url_escape(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace game
