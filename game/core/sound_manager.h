#pragma once
// The game's short sound effects, played through the audio source of the long-lived object
// named "SoundManager". A new cue cuts off the one sounding.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class SoundManager : public engine::Component {
public:
    static inline engine::Ref<SoundManager> instance;

    engine::ClipPtr buttonplay;
    engine::ClipPtr smallBTNS;
    engine::ClipPtr SOUND;
    engine::ClipPtr Freez;
    engine::ClipPtr incorrect;
    std::vector<engine::ClipPtr> winningSOUND;

    void awake() override;
    void start() override;
    void on_destroy() override;

    void buttonplay_fun();
    void smallBTNS_fun();
    void SOUND_fun();
    void winningSOUND_fun();
    void Freez_fun();
    void incorrect_fun();

    // The component on the object named "SoundManager", as callers find it at each use.
    static SoundManager* find(engine::World& world);

private:
    void play(const engine::ClipPtr& clip, const char* cue);
};

}  // namespace game
