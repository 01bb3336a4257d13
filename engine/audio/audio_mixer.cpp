/*
 * Mixes playing clips into float output and keeps their positions moving. A source owns a slot
 * with its volume, mute, pause and duck; a voice plays one clip and refers to its slot by index.
 * Time moves in mix() and, while the mixer is not device driven, in the Input phase hook, which
 * makes no sound. A stopped voice is first marked stopping, then done, and sweep_locked() erases
 * it later. One mutex guards slots, voices and settings, and methods ending in _locked expect it
 * held; listeners and play records are outside it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// NaN passes through std::clamp unchanged and would spread into the gains and the output, so it
// becomes silence, as does infinity.
float clamp_volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world) {
    voices_.reserve(max_voices * 2);
    hook_ = world_.add_phase_hook(FramePhase::Input, [this] {
        std::lock_guard lock(mutex_);
        held_ = world_.time().held;
        if (!device_driven_) {
            // The fraction of a frame is carried over: at 44100 Hz a step of 1/64 s is 689.0625
            // frames, so every sixteenth step moves 690 instead of 689.
            pending_frames_ += static_cast<double>(world_.time().unscaled_delta) * output_rate_;
            const auto whole = static_cast<long long>(pending_frames_);
            pending_frames_ -= static_cast<double>(whole);
            advance_locked(whole);
        }
        sweep_locked();
    });
}

// The hook captures this, so it must not outlive the mixer.
AudioMixer::~AudioMixer() { world_.remove_phase_hook(hook_); }

void AudioMixer::set_output_rate(int hz) {
    if (hz < 8000 || hz > 192000) {
        log_error("audio: output rate " + std::to_string(hz) + " Hz refused");
        return;
    }
    std::lock_guard lock(mutex_);
    output_rate_ = hz;
}

int AudioMixer::output_rate() const {
    std::lock_guard lock(mutex_);
    return output_rate_;
}

void AudioMixer::set_device_driven(bool driven) {
    std::lock_guard lock(mutex_);
    device_driven_ = driven;
}

void AudioMixer::set_master_volume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = clamp_volume(volume);
}

float AudioMixer::master_volume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int AudioMixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done && !v.stopping; }));
}

float AudioMixer::target_gain(const Voice& v) const {
    return target_gain(v, slots_[static_cast<std::size_t>(v.slot)].duck);
}

float AudioMixer::target_gain(const Voice& v, float duck) const {
    if (v.stopping) return 0.0f;
    const Slot& s = slots_[static_cast<std::size_t>(v.slot)];
    // Mute and pause both give silence, but a muted voice keeps moving through its clip while a
    // paused one comes to rest.
    if (s.mute || s.paused || held_) return 0.0f;
    return s.volume * duck * v.scale * master_;
}

void AudioMixer::mix(float* out, int frames, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    render_locked(out, frames, channels);
}

std::vector<float> AudioMixer::render_seconds(double seconds, int channels) {
    channels = std::max(1, channels);
    const auto frames = static_cast<int>(std::lround(std::max(0.0, seconds) * output_rate()));
    std::vector<float> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
    if (frames > 0) mix(out.data(), frames, channels);
    return out;
}

void AudioMixer::render_locked(float* out, int frames, int channels) {
    // Clip frames per output frame: 44100 / 48000 = 0.91875. The ramp below is the most a gain may
    // change in one output frame.
    const double step = static_cast<double>(AudioClip::sample_rate) / output_rate_;
    const float ramp = static_cast<float>(1.0 / (ramp_seconds * output_rate_));
    for (Voice& v : voices_) {
        if (v.done) continue;
        // samples() would build the clip on the mixing thread, so ready() is asked first. A
        // stopping voice that is not ready has made no sound and needs no fade.
        if (!v.clip->ready()) {
            if (v.stopping) v.done = true;
            continue;  // waits at its start
        }
        const Slot& slot = slots_[static_cast<std::size_t>(v.slot)];
        const bool paused = !v.stopping && (held_ || slot.paused);
        // The slot's duck moves sample by sample over the block; the slot itself moves after it.
        float duck = slot.duck;
        // Each voice walks its own copy of the duck; moving the slot in this loop would apply the
        // ramp once per voice.
        const float duck_step = slot.duck_rate / static_cast<float>(output_rate_);
        float target = target_gain(v, duck);
        const std::vector<float>& s = v.clip->samples();
        const auto length = static_cast<double>(s.size());
        for (int f = 0; f < frames; ++f) {
            if (duck != slot.duck_target) {
                duck = duck < slot.duck_target ? std::min(slot.duck_target, duck + duck_step)
                                               : std::max(slot.duck_target, duck - duck_step);
                target = target_gain(v, duck);
            }
            if (v.gain < target) v.gain = std::min(target, v.gain + ramp);
            else if (v.gain > target) v.gain = std::max(target, v.gain - ramp);
            // The exact test works because min and max land on the target itself. A pause thus
            // fades out first and then leaves the position where the fade ended.
            if (v.gain == 0.0f) {
                if (v.stopping) {
                    v.done = true;
                    break;
                }
                if (paused) break;
            }
            const auto i = static_cast<std::size_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(i));
            // After the last frame a loop blends into its first, while a single pass holds the
            // last. Position 2.25 between samples 0.4 and 0.8 gives 0.5.
            const std::size_t j = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
            const float sample = (s[i] + (s[j] - s[i]) * frac) * v.gain;
            float* frame = out + static_cast<std::ptrdiff_t>(f) * channels;
            for (int c = 0; c < channels; ++c) frame[c] += sample;
            v.position += step;
            if (v.position >= length) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                // Keeps the overshoot so that a loop does not drift: 100.5 in a clip of 100 frames
                // goes on at 0.5.
                v.position = std::fmod(v.position, length);
            }
        }
    }
    for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    advance_ducks_locked(frames);
}

void AudioMixer::advance_ducks_locked(long long frames) {
    const float seconds = static_cast<float>(static_cast<double>(frames) / output_rate_);
    for (Slot& s : slots_) {
        if (s.duck == s.duck_target) continue;
        const float step = s.duck_rate * seconds;
        s.duck = s.duck < s.duck_target ? std::min(s.duck_target, s.duck + step) : std::max(s.duck_target, s.duck - step);
    }
}

// Moves time without sound, so nothing fades: stopping voices end at once and gains jump to their
// target, ready for a later mix(). The ducks go first because target_gain() reads them.
void AudioMixer::advance_locked(long long frames) {
    if (frames <= 0) return;
    advance_ducks_locked(frames);
    const double step = static_cast<double>(AudioClip::sample_rate) / output_rate_;
    for (Voice& v : voices_) {
        if (v.done) continue;
        if (v.stopping) {
            v.done = true;
            continue;
        }
        const Slot& s = slots_[static_cast<std::size_t>(v.slot)];
        if (s.paused || held_ || !v.clip->ready()) continue;
        v.gain = target_gain(v);
        const auto length = static_cast<double>(v.clip->frames());
        v.position += step * static_cast<double>(frames);
        if (v.position >= length) {
            if (v.loop) v.position = std::fmod(v.position, length);
            else v.done = true;
        }
    }
}

void AudioMixer::sweep_locked() {
    // Keeps the order of the remaining voices, on which start_voice() relies to find the oldest,
    // but moves them in memory, so no Voice pointer may be held across this call.
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

AudioMixer::Voice* AudioMixer::find_locked(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::find_locked(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

int AudioMixer::register_source() {
    std::lock_guard lock(mutex_);
    // Freed slots are reused in place, since voices hold slot indices. The fresh Slot drops the
    // last owner's settings; voices of that owner still fading are unaffected, as target_gain()
    // returns 0 for a stopping voice before it reads the slot.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].live) {
            slots_[i] = Slot{.live = true};
            return static_cast<int>(i);
        }
    slots_.push_back(Slot{.live = true});
    return static_cast<int>(slots_.size() - 1);
}

void AudioMixer::release_source(int slot) {
    // Takes the lock itself, so it has to run before the lock below.
    stop_source(slot);
    std::lock_guard lock(mutex_);
    if (slot >= 0 && slot < static_cast<int>(slots_.size())) slots_[static_cast<std::size_t>(slot)].live = false;
}

void AudioMixer::set_source_state(int slot, float volume, bool mute, bool paused) {
    std::lock_guard lock(mutex_);
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.volume = clamp_volume(volume);
    s.mute = mute;
    s.paused = paused;
}

void AudioMixer::set_source_duck(int slot, float gain, double ramp_seconds) {
    std::lock_guard lock(mutex_);
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.duck_target = clamp_volume(gain);
    if (!(ramp_seconds > 0.0) || !std::isfinite(ramp_seconds)) {
        s.duck = s.duck_target;
        return;
    }
    // The rate comes from the distance left, so a change during a ramp goes on from the present
    // level: 1 to 0.25 in 0.5 s is 1.5 per second.
    s.duck_rate = static_cast<float>(std::abs(s.duck_target - s.duck) / ramp_seconds);
}

float AudioMixer::source_duck(int slot) const {
    std::lock_guard lock(mutex_);
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[static_cast<std::size_t>(slot)].live) return 1.0f;
    return slots_[static_cast<std::size_t>(slot)].duck;
}

AudioMixer::VoiceId AudioMixer::start_voice(int slot, ClipPtr clip, float volume_scale, bool loop, bool one_shot) {
    std::lock_guard lock(mutex_);
    // frames() would build a clip that is not ready, here and under the lock, so only ready clips
    // are asked for their length.
    if (!clip || (clip->ready() && clip->frames() == 0) || slot < 0 || slot >= static_cast<int>(slots_.size())) return 0;
    sweep_locked();
    // Past the voice limit the oldest voice gives way.
    while (std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }) >= max_voices) {
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; });
        // The oldest voice fades rather than being cut, so the list can hold more than max_voices
        // for a while.
        oldest->stopping = true;
    }
    Voice v;
    v.id = next_voice_++;
    v.slot = slot;
    v.clip = std::move(clip);
    v.scale = std::isfinite(volume_scale) ? std::max(0.0f, volume_scale) : 0.0f;
    v.loop = loop;
    v.one_shot = one_shot;
    // Starts at the target instead of ramping from 0, which keeps the attack of the sound. Slot
    // and scale must be set before this.
    v.gain = target_gain(v);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::stop_voice(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find_locked(voice)) v->stopping = true;
}

void AudioMixer::stop_source(int slot) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.slot == slot) v.stopping = true;
}

void AudioMixer::set_voice_loop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    // Turning the loop off lets the current pass play to its end.
    if (Voice* v = find_locked(voice)) v->loop = loop;
}

bool AudioMixer::voice_playing(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find_locked(voice);
    return v && !v->done && !v->stopping;
}

double AudioMixer::voice_time(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find_locked(voice);
    if (!v || v->done || v->stopping) return 0.0;
    // The position counts clip frames, so the output rate plays no part: 22050 is 0.5 s.
    return v->position / AudioClip::sample_rate;
}

int AudioMixer::add_play_listener(PlayListener listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

void AudioMixer::remove_play_listener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AudioMixer::record(PlayRecord record) {
    played_.push_back(record);
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    // A listener removed by another one during this loop is still called for this record.
    for (const auto& [id, fn] : listeners) fn(record);
}

}  // namespace engine
