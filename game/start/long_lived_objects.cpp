#include "game/start/long_lived_objects.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_panels.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/cross_promo_icon.h"
#include "game/ads/popup_canvas.h"
#include "game/core/global_game_object.h"
#include "game/core/music_manager.h"
#include "game/core/sound_manager.h"
#include "game/menu/settings_panel.h"

namespace game {
namespace {

void create_sound_manager(engine::World& world) {
    auto* o = world.create("SoundManager");
    o->add_component<engine::AudioSource>();
    auto* s = o->add_component<SoundManager>();
    if (s->destroyed()) return;  // a copy already lives
    auto& lib = engine::ClipLibrary::shared();
    s->buttonplay = lib.get("click");
    s->smallBTNS = lib.get("click");
    s->SOUND = lib.get("right");
    s->Freez = lib.get("freeze");
    s->incorrect = lib.get("wrong");
    s->winningSOUND = {lib.get("victory1"), lib.get("victory2"), lib.get("victory3"), lib.get("victory4")};
}

// The first scene's settings of the ad manager, and its two panels.
void create_ads_manager(engine::World& world) {
    auto* ads = world.create("AdsInappManager")->add_component<AdsInappManager>();
    if (ads->destroyed()) return;  // a copy already lives
    ads->admobBannerID = "schoolday-banner";
    ads->admobRewardedID = "schoolday-rewarded";
    ads->admobAppOpenAdID = "schoolday-app-open";
    ads->admobInterstitialID1 = "schoolday-interstitial";
    ads->admobBannerMRECID = "schoolday-mrec";
    ads->usingMREC = true;
    // The standard banner at the bottom centre and the medium rectangle in the bottom-left corner
    // leave the popups' buttons and the middle of the screen free.
    ads->isUsingAdaptiveBanner = false;
    ads->selectAdmobAdPosition = engine::AdAnchor::Bottom;
    ads->MRECBannerPosition = engine::AdAnchor::BottomLeft;
    create_ad_panels(world, *ads);
}

}  // namespace

void create_long_lived_objects(engine::World& world) {
    world.create("GlobalGameObject")->add_component<GlobalGameObject>();
    create_sound_manager(world);
    create_music_manager(world);
    create_ads_manager(world);
    create_cross_promo(world);
    create_popup_canvas(world);
    create_settings_object(world);  // finds "SoundManager" and "MusicManager" when it wakes
}

}  // namespace game
