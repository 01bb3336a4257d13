#pragma once
// The world's audio output: owns every voice started by AudioSources and mixes them.
//
// Threading: sources call in on the main thread; mix() may run on a device callback thread. Shared
// state sits behind one mutex; the callback never allocates or frees (ended voices are only
// marked, and swept on the main thread each frame).
//
// A voice whose clip is not ready yet (see AudioClip) is playing but silent, held at the clip's
// start, and sounds from there once the clip is ready; it never waits for the clip's build.
//
// Pacing: a backend that calls mix() from a device sets set_device_driven(true). Otherwise (headless)
// every frame advances playback by the frame's unscaled step without rendering, so sounds end on
// time and keep playing while the game's time scale is 0.
//
// While the world's time is held (the app away, a full-screen ad over it) every voice holds where it
// is, silent, and goes on from there when the hold ends.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace engine {

struct PlayRecord {
    double time = 0.0;        // game time of the play
    long long frame = 0;
    std::string clip;
    std::string source;       // name of the source's object
    float volume = 1.0f;      // source volume x one-shot scale (master volume not included)
    bool one_shot = false;
    bool muted = false;
};

class AudioMixer : public Service {
public:
    using VoiceId = std::uint64_t;
    using PlayListener = std::function<void(const PlayRecord&)>;
    static constexpr int max_voices = 64;
    // Volume, mute and pause changes ramp over this long so they never click.
    static constexpr double ramp_seconds = 0.005;

    explicit AudioMixer(World& world);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Any thread. Writes `frames` interleaved frames of `channels` floats in [-1, 1]; each channel
    // gets the same mono mix.
    void mix(float* out, int frames, int channels);
    // Mixes offline, advancing playback by `seconds` at the output rate.
    std::vector<float> render_seconds(double seconds, int channels = 1);

    void set_output_rate(int hz);
    int output_rate() const;
    void set_device_driven(bool driven);
    void set_master_volume(float volume);
    float master_volume() const;
    // Voices sounding or paused (not those fading out after a stop).
    int voice_count() const;

    // Every play, in order, since the last clear_played(). Main thread.
    const std::vector<PlayRecord>& played() const { return played_; }
    void clear_played() { played_.clear(); }
    int add_play_listener(PlayListener listener);
    void remove_play_listener(int id);

    // The AudioSource side. A source owns one slot; its voices follow the slot's volume, mute
    // and pause, and end when the slot is released.
    int register_source();
    void release_source(int slot);
    void set_source_state(int slot, float volume, bool mute, bool paused);
    // Ducking: the slot's voices sound at `gain` (0..1) times their volume, reached in a straight
    // line over `ramp_seconds` of playback (at once for 0), so one sound can be heard over another.
    // Kept until set again; a released slot forgets it.
    void set_source_duck(int slot, float gain, double ramp_seconds);
    float source_duck(int slot) const;  // the factor now; 1 for a slot that is not live
    VoiceId start_voice(int slot, ClipPtr clip, float volume_scale, bool loop, bool one_shot);
    void stop_voice(VoiceId voice);
    void stop_source(int slot);
    void set_voice_loop(VoiceId voice, bool loop);
    bool voice_playing(VoiceId voice) const;  // false once ended or stopped
    double voice_time(VoiceId voice) const;   // seconds into the clip, 0 when not playing
    void record(PlayRecord record);

private:
    struct Slot {
        float volume = 1.0f;
        bool mute = false;
        bool paused = false;
        bool live = false;
        float duck = 1.0f;         // now
        float duck_target = 1.0f;
        float duck_rate = 0.0f;    // change a second, toward the target
    };
    struct Voice {
        VoiceId id = 0;
        int slot = -1;
        ClipPtr clip;
        double position = 0.0;  // in clip frames
        float gain = 0.0f;      // current, ramping toward the target
        float scale = 1.0f;
        bool loop = false;
        bool one_shot = false;
        bool stopping = false;  // fading out, then done
        bool done = false;
    };

    float target_gain(const Voice& v) const;
    float target_gain(const Voice& v, float duck) const;
    void render_locked(float* out, int frames, int channels);
    void advance_locked(long long frames);
    void advance_ducks_locked(long long frames);
    void sweep_locked();
    Voice* find_locked(VoiceId id);
    const Voice* find_locked(VoiceId id) const;

    World& world_;
    int hook_ = 0;
    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<Voice> voices_;
    VoiceId next_voice_ = 1;
    int output_rate_ = AudioClip::sample_rate;
    bool device_driven_ = false;
    float master_ = 1.0f;
    double pending_frames_ = 0.0;
    bool held_ = false;  // the world's time hold, as of this frame's Input phase

    std::vector<PlayRecord> played_;
    std::vector<std::pair<int, PlayListener>> listeners_;
    int next_listener_ = 1;
};

}  // namespace engine
