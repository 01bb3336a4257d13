#pragma once
// The settings panel's controller on the long-lived object "Setting__" (child 0: the panel). One
// live copy. Creating any copy marks an application start ("start" = 0, flushed). The switches
// enable or disable the two audio sources and are not saved; the sliders set and save the volumes.
// The voice switch turns the game's voice on or off, and that is saved.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/core/back_key.h"

namespace engine {
class Slider;
}

namespace game {

class SettingScript : public engine::Component {
public:
    static inline engine::Ref<SettingScript> instance;

    // Child 0 of each is the "off" mark. music_on marks soundBTN and Sound_on marks MUSicBTN, so
    // the scene puts the music switch in soundBTN and the sound switch in MUSicBTN.
    engine::Ref<engine::GameObject> soundBTN;
    engine::Ref<engine::GameObject> MUSicBTN;
    // The voice switch: child 0 is its "off" mark, shown while the voice is off.
    engine::Ref<engine::GameObject> voiceBTN;
    engine::Ref<engine::GameObject> sound;  // "SoundManager", found at creation
    engine::Ref<engine::GameObject> MUsic;  // "MusicManager", found at creation
    engine::Ref<engine::Slider> SoundSlider;
    engine::Ref<engine::Slider> MusicSlider;

    void awake() override;
    // Applies the saved volumes; an absent volume key counts as 1.0 (the first-run default the
    // menu writes later).
    void start() override;
    void on_destroy() override;

    void music_on();
    void Sound_on();
    // Turns the voice on or off and saves it ("VoiceOn").
    void Voice_on();
    void MusicSetvolume();
    void SoundSetvolume();
    void privacy_policy();
    void CUT();

    // Each slider shows its volume while its sound plays, and shows empty and stays still while it
    // is off (the switch here, or the school's Music Off and Sound Off): the panel runs it whenever
    // it opens.
    void show_volumes();

private:
    BackLayer back_;  // the back key closes the open panel as its close button does
};

}  // namespace game
