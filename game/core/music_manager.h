#pragma once
// The background music on the long-lived object "MusicManager": one looping audio source playing
// songs[currentSong]. One live copy, like SoundManager.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

class MusicManager : public engine::Component {
public:
    static inline engine::Ref<MusicManager> instance;

    std::vector<engine::ClipPtr> songs;
    int currentSong = 0;

    void awake() override;
    void start() override;
    void on_destroy() override;

    void pauseMusic();   // disables the audio source
    void resumeMusic();  // enables it
    void changeMusic();  // the next song, back to the first after the last
};

// The object "MusicManager" with song1..song3, playing the first from its first frame. Builds
// nothing when a live copy exists; returns the live copy.
MusicManager* create_music_manager(engine::World& world);

}  // namespace game
