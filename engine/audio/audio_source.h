#pragma once
// A component that plays clips through the world's AudioMixer.
//
// play() restarts the source's clip from the beginning, cutting off the one it was playing;
// play_one_shot() layers a clip over whatever sounds and is not cut by later plays. stop() ends
// both. Only an active and enabled source makes sound: play() on a disabled one does nothing, and
// disabling or destroying a source stops its voices. With play_on_awake the clip starts on the
// source's first frame and again every time it is re-enabled. Volume and mute apply at once to
// everything the source is playing; mute keeps playback running silently.
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(ClipPtr clip, bool play_on_awake = false, bool loop = false);

    // Changing the clip stops the current play (one-shots go on).
    void set_clip(ClipPtr clip);
    // From the ClipLibrary; an unknown name is a programmer error (release builds get false).
    bool set_clip(std::string_view library_name);
    const ClipPtr& clip() const { return clip_; }

    void set_volume(float volume);  // clamped to 0..1
    float volume() const { return volume_; }
    void set_mute(bool mute);
    bool mute() const { return mute_; }
    // Lowers everything the source plays under another sound, apart from its volume (which stays
    // the player's setting): see AudioMixer::set_source_duck.
    void set_duck(float gain, double ramp_seconds);
    float duck() const;
    void set_loop(bool loop);
    bool loop() const { return loop_; }
    void set_play_on_awake(bool play) { play_on_awake_ = play; }
    bool play_on_awake() const { return play_on_awake_; }

    void play();
    void play_one_shot(ClipPtr clip, float volume_scale = 1.0f);
    void play_one_shot(std::string_view library_name, float volume_scale = 1.0f);
    void stop();
    // Holds every voice of the source where it is; play() and stop() also clear the pause.
    void pause();
    void unpause();
    bool paused() const { return paused_; }

    // The clip set by play() is sounding (not paused, not ended).
    bool is_playing() const;
    // Seconds into the clip set by play(); 0 when it is not playing.
    double time() const;

    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    bool can_play(const ClipPtr& clip, const char* what) const;
    void push_state();
    void record(const ClipPtr& clip, float volume_scale, bool one_shot);

    ClipPtr clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool play_on_awake_ = false;
    bool paused_ = false;
    bool started_ = false;
    AudioMixer* mixer_ = nullptr;  // a service: outlives every object
    int slot_ = -1;
    AudioMixer::VoiceId voice_ = 0;
};

}  // namespace engine
