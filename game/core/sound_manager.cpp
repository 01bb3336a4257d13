/*
 * Plays the game's cues through a single audio source and notes each request in the transcript.
 * Every public cue method ends in play(), which expects an AudioSource on the same object. The
 * component claims the shared instance when it awakes and releases it when destroyed, while find()
 * looks the object up by name instead.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "game/core/transcript.h"

namespace game {

void SoundManager::awake() { engine::claim_single_instance(instance, *this); }

void SoundManager::start() { world().dont_destroy_on_load(&game_object()); }

void SoundManager::on_destroy() { engine::release_single_instance(instance, *this); }

SoundManager* SoundManager::find(engine::World& world) {
    engine::GameObject* o = world.find("SoundManager");
    return o ? o->get_component<SoundManager>() : nullptr;
}

void SoundManager::play(const engine::ClipPtr& clip, const char* cue) {
    record(world(), "sound", {{"cue", std::string(cue)}});
    auto* source = game_object().get_component<engine::AudioSource>();
    // The cue is already recorded, so the transcript shows it even when a missing source or clip
    // leaves it silent.
    if (!source || !clip) return;
    source->set_clip(clip);
    source->play();
}

void SoundManager::buttonplay_fun() { play(buttonplay, "buttonplay_fun"); }
void SoundManager::smallBTNS_fun() { play(smallBTNS, "smallBTNS_fun"); }
void SoundManager::SOUND_fun() { play(SOUND, "SOUND_fun"); }
void SoundManager::Freez_fun() { play(Freez, "Freez_fun"); }
void SoundManager::incorrect_fun() { play(incorrect, "incorrect_fun"); }

void SoundManager::winningSOUND_fun() {
    // With no clips there is no index to draw; the null clip still gets the cue recorded.
    if (winningSOUND.empty()) {
        play(nullptr, "winningSOUND_fun");
        return;
    }
    const int i = world().random().range(0, static_cast<int>(winningSOUND.size()));
    play(winningSOUND[static_cast<std::size_t>(i)], "winningSOUND_fun");
}

}  // namespace game
