/*
 * Turns the taps and drags of the settings panel into changes of the audio sources, the voice and
 * the saved preferences. Waking claims the single instance and looks up the two sound objects;
 * start then loads the stored volumes into their sources. Switches flip a source and redraw both
 * sliders, while a slider drag writes its value to the source and the store.
 */
#include "game/menu/setting_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/single_instance.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/slider.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"
#include "game/core/voice.h"
#include "game/menu/settings_panel.h"

namespace game {
namespace {

// Null when the object is gone, so callers test the result before using it.
engine::AudioSource* source_of(const engine::Ref<engine::GameObject>& o) {
    return o ? o->get_component<engine::AudioSource>() : nullptr;
}

void play_click(engine::World& world) {
    if (SoundManager* s = SoundManager::find(world)) s->smallBTNS_fun();
}

// Asking for the key first keeps a stored 0.0 as silence; only an absent key gives 1.0.
float saved_volume(engine::PreferencesStore& prefs, std::string_view key) {
    return prefs.has_key(key) ? prefs.get_float(key) : 1.0f;
}

// Relies on the mark being child 0 of the switch, an order add_switch sets up.
void set_mark(const engine::Ref<engine::GameObject>& button, bool shown) {
    if (button && button->child_count() > 0) button->child(0)->set_active(shown);
}

// Flips an audio source on or off and shows the "off" mark when it went off.
void toggle(engine::AudioSource* source, const engine::Ref<engine::GameObject>& button) {
    if (!source) return;
    // Read before the flip: an enabled source gives true, so it is disabled and the mark appears.
    const bool turn_off = source->enabled();
    source->set_enabled(!turn_off);
    set_mark(button, turn_off);
}

}  // namespace

void SettingScript::awake() {
    engine::World& w = world();
    engine::claim_single_instance(instance, *this);
    // A duplicate has removed its object by now, but the start of the run is still noted.
    w.service<engine::PreferencesStore>().set_int(keys::Start, 0);
    flush(w);
    // A duplicate stops here, before it could register a second back layer.
    if (destroyed()) return;
    sound = w.find("SoundManager");
    MUsic = w.find("MusicManager");
    engine::Ref<SettingScript> self(this);
    // The layer counts as open only while child 0 is active, and both callbacks test the handle in
    // case the script has gone.
    back_.add(
        w, settings_sort_order,
        [self] { return self && self->game_object().child_count() > 0 && self->game_object().child(0)->active_self(); },
        [self] {
            if (self) self->CUT();
        });
}

void SettingScript::start() {
    world().dont_destroy_on_load(&game_object());
    auto& prefs = world().service<engine::PreferencesStore>();
    if (auto* s = source_of(MUsic)) s->set_volume(saved_volume(prefs, keys::MusicVol));
    if (auto* s = source_of(sound)) s->set_volume(saved_volume(prefs, keys::SoundVol));
    show_volumes();
    // Of the three switches only the voice is saved, so only its mark may need showing at start.
    set_mark(voiceBTN, !world().service<Voice>().on());
}

void SettingScript::on_destroy() {
    engine::release_single_instance(instance, *this);
    back_.reset();
}

void SettingScript::music_on() {
    play_click(world());
    // The flip must precede show_volumes, which reads the source's enabled state.
    toggle(source_of(MUsic), soundBTN);
    show_volumes();
}

void SettingScript::Sound_on() {
    play_click(world());
    toggle(source_of(sound), MUSicBTN);
    show_volumes();
}

void SettingScript::show_volumes() {
    auto& prefs = world().service<engine::PreferencesStore>();
    auto show = [&](engine::Slider* slider, engine::AudioSource* source, std::string_view key) {
        if (!slider) return;
        // A missing source counts as playing, so its slider still shows the saved volume.
        const bool plays = !source || (source->enabled() && !source->mute());
        // Set without notifying, because the change handler would store the displayed 0.0 over the
        // saved volume. With 0.7 saved, switching off shows 0.0 and switching on again brings back
        // 0.7.
        slider->set_value_without_notify(plays ? saved_volume(prefs, key) : 0.0f);
        slider->interactable = plays;
    };
    show(MusicSlider.get(), source_of(MUsic), keys::MusicVol);
    show(SoundSlider.get(), source_of(sound), keys::SoundVol);
}

void SettingScript::Voice_on() {
    play_click(world());
    Voice& voice = world().service<Voice>();
    voice.set_on(!voice.on());
    set_mark(voiceBTN, !voice.on());
}

void SettingScript::SoundSetvolume() {
    if (!SoundSlider) return;
    const float v = SoundSlider->value();
    if (auto* s = source_of(sound)) s->set_volume(v);
    world().service<engine::PreferencesStore>().set_float(keys::SoundVol, v);
}

void SettingScript::MusicSetvolume() {
    if (!MusicSlider) return;
    const float v = MusicSlider->value();
    if (auto* s = source_of(MUsic)) s->set_volume(v);
    world().service<engine::PreferencesStore>().set_float(keys::MusicVol, v);
}

void SettingScript::privacy_policy() { play_click(world()); }

void SettingScript::CUT() {
    play_click(world());
    // Hides just the panel; the root stays active, so the script lives on and the back layer reads
    // as closed.
    if (game_object().child_count() > 0) game_object().child(0)->set_active(false);
    if (AdsInappManager* ads = AdsInappManager::instance.get()) {
        ads->HideMREC();
        ads->ShowInterstitial();
    }
}

}  // namespace game
