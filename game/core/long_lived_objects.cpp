/*
 * Creates the game's long-lived objects in a fixed order: saved-state defaults, sound, music, ads,
 * popups and settings. The order matters because the settings object looks up two of the others by
 * name.
 */
#include "game/core/long_lived_objects.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/cross_promo_icon.h"
#include "game/ads/popup_canvas.h"
#include "game/core/global_game_object.h"
#include "game/menu/music_manager.h"
#include "game/menu/settings_panel.h"
#include "game/menu/sound_manager.h"

namespace game {
namespace {

// Fills the manager's clips by name from the shared library; both button fields get the same
// "click" clip.
void create_sound_manager(engine::World& world) {
    auto* o = world.create("SoundManager");
    o->add_component<engine::AudioSource>();
    auto* s = o->add_component<SoundManager>();
    // The component can already be destroyed when add_component returns, so this test must come
    // before any of its fields are written.
    if (s->destroyed()) return;  // a copy already lives
    auto& lib = engine::ClipLibrary::shared();
    s->buttonplay = lib.get("click");
    s->smallBTNS = lib.get("click");
    s->SOUND = lib.get("right");
    s->Freez = lib.get("freeze");
    s->incorrect = lib.get("wrong");
    s->winningSOUND = {lib.get("victory1"), lib.get("victory2"), lib.get("victory3"), lib.get("victory4")};
}

}  // namespace

void create_long_lived_objects(engine::World& world) {
    world.create("GlobalGameObject")->add_component<GlobalGameObject>();
    create_sound_manager(world);
    create_music_manager(world);
    world.create("AdsInappManager")->add_component<AdsInappManager>();
    create_cross_promo(world);
    create_popup_canvas(world);
    create_settings_object(world);  // finds "SoundManager" and "MusicManager" when it wakes
}

}  // namespace game
