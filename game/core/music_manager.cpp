/*
 * Plays background music from a list of songs through one AudioSource on a persistent object.
 * create_music_manager() loads the clips and starts the first; the other methods then find the
 * source on their own object to pause, resume or move on.
 */
#include "game/core/music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"

namespace game {

void MusicManager::awake() { engine::claim_single_instance(instance, *this); }

void MusicManager::start() { world().dont_destroy_on_load(&game_object()); }

void MusicManager::on_destroy() { engine::release_single_instance(instance, *this); }

// Only the source's enabled flag changes, so currentSong and its clip are still in place for
// resumeMusic().
void MusicManager::pauseMusic() {
    if (auto* source = game_object().get_component<engine::AudioSource>()) source->set_enabled(false);
}

void MusicManager::resumeMusic() {
    if (auto* source = game_object().get_component<engine::AudioSource>()) source->set_enabled(true);
}

void MusicManager::changeMusic() {
    auto* source = game_object().get_component<engine::AudioSource>();
    if (!source || songs.empty()) return;
    source->stop();
    // With three songs the index runs 0, 1, 2, 0.
    currentSong = currentSong >= static_cast<int>(songs.size()) - 1 ? 0 : currentSong + 1;
    source->set_clip(songs[static_cast<std::size_t>(currentSong)]);
    source->play();
}

MusicManager* create_music_manager(engine::World& world) {
    if (MusicManager::instance) return MusicManager::instance.get();
    auto& lib = engine::ClipLibrary::shared();
    std::vector<engine::ClipPtr> songs;
    // A name without a clip is skipped, so the list may be shorter than three or empty.
    for (const char* name : {"song1", "song2", "song3"})
        if (engine::ClipPtr clip = lib.get(name)) songs.push_back(std::move(clip));
    engine::GameObject* o = world.create("MusicManager");
    // Reads the first clip before the list is moved into the manager below.
    o->add_component<engine::AudioSource>(songs.empty() ? nullptr : songs.front(), true, true);
    auto* music = o->add_component<MusicManager>();
    music->songs = std::move(songs);
    return music;
}

}  // namespace game
