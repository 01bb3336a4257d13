#include "game/ads/splash_manager.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences_store.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/parental_gate.h"
#include "game/core/saved_state.h"
#include "game/core/scene_ids.h"

namespace game {
namespace {

// The splash's loading card stays up this long before the menu: its bar fills over the same 10 s
// (start_up_scene.cpp), and the banner and rectangle have that time to come.
constexpr double kLoadingCardSeconds = 10.0;

}  // namespace

void SplashManager::start() {
    if (AdsInappManager* ads = AdsInappManager::instance.get()) ads->ShowBanner();
    if (Splashloading) Splashloading->set_active(false);
}

void SplashManager::consentGiven() { start_sequence(OpenMenu()); }

void SplashManager::consentNotGiven() {
    world().service<engine::PreferencesStore>().set_int(keys::ConsentGiven, 0);
    // Flushed at once, so the refusal is not lost if the game is closed during the wait.
    flush(world());
    if (consentContainer) consentContainer->set_active(false);
    start_sequence(OpenMenu());
}

// The link opens only by way of the parental gate, and the splash stays as it is.
void SplashManager::privacyPolicyClicked() { open_behind_gate(world(), privacyPolicyLink); }

engine::Sequence SplashManager::OpenMenu() {
    if (Splashloading) Splashloading->set_active(true);
    if (AdsInappManager* ads = AdsInappManager::instance.get()) ads->ShowMREC(AdBreak::Loading);
    co_await engine::wait_seconds(kLoadingCardSeconds);
    world().scenes().load(scene::Menu);
}

}  // namespace game
