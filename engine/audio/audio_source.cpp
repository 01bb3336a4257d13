/*
 * Turns a component's play, stop and property calls into calls on the world's AudioMixer, which
 * holds the voices and mixes them. awake() has to come first: it fetches the mixer and takes a
 * slot. Before it, and again after on_destroy(), mixer_ is null and the playing calls make no
 * sound. Volume, mute and pause are stored here and sent to the slot together by push_state().
 * voice_ follows only the play() voice; one-shots are reached just through the slot.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioSource::AudioSource(ClipPtr clip, bool play_on_awake, bool loop)
    : clip_(std::move(clip)), loop_(loop), play_on_awake_(play_on_awake) {}

void AudioSource::awake() {
    mixer_ = &world().service<AudioMixer>();
    slot_ = mixer_->register_source();
    push_state();
}

void AudioSource::start() {
    started_ = true;
    if (play_on_awake_) play();
}

void AudioSource::on_enable() {
    // The first enable comes before the scene has set the clip; start() covers it.
    if (started_ && play_on_awake_) play();
}

// Clearing the pause here means a source paused when it was disabled does not come back held when
// it is enabled again.
void AudioSource::on_disable() {
    paused_ = false;
    push_state();
    if (mixer_) mixer_->stop_source(slot_);
    voice_ = 0;
}

void AudioSource::on_destroy() {
    if (mixer_) mixer_->release_source(slot_);
    mixer_ = nullptr;
    slot_ = -1;
    voice_ = 0;
}

void AudioSource::set_duck(float gain, double ramp_seconds) {
    if (mixer_) mixer_->set_source_duck(slot_, gain, ramp_seconds);
}

float AudioSource::duck() const { return mixer_ ? mixer_->source_duck(slot_) : 1.0f; }

void AudioSource::push_state() {
    if (mixer_) mixer_->set_source_state(slot_, volume_, mute_, paused_);
}

void AudioSource::set_clip(ClipPtr clip) {
    if (clip == clip_) return;
    if (mixer_ && voice_) mixer_->stop_voice(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

// An unknown name leaves the current clip in place and still playing.
bool AudioSource::set_clip(std::string_view library_name) {
    ClipPtr clip = ClipLibrary::shared().get(library_name);
    if (!clip) return false;
    set_clip(std::move(clip));
    return true;
}

void AudioSource::set_volume(float volume) {
    // clamp() would pass a NaN straight through to the mixer, so non-finite values are refused
    // before it. Infinity is refused too, not clamped to 1.
    if (!std::isfinite(volume)) {
        log_error("audio: volume of '" + game_object().name() + "' is not a number; kept at " +
                  std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    push_state();
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    push_state();
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    if (mixer_ && voice_) mixer_->set_voice_loop(voice_, loop);
}

bool AudioSource::can_play(const ClipPtr& clip, const char* what) const {
    if (!is_active_and_enabled() || !mixer_) return false;
    if (!clip) {
        log_error(std::string("audio: ") + what + " on '" + game_object().name() + "' without a clip");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!can_play(clip_, "play()")) return;
    if (voice_) mixer_->stop_voice(voice_);
    // The pause belongs to the slot, so lifting it for the new voice also lets held one-shots go
    // on.
    if (paused_) {
        paused_ = false;
        push_state();
    }
    voice_ = mixer_->start_voice(slot_, clip_, 1.0f, loop_, false);
    record(clip_, 1.0f, false);
}

// Does not keep the voice id and does not lift a pause, unlike play().
void AudioSource::play_one_shot(ClipPtr clip, float volume_scale) {
    if (!can_play(clip, "play_one_shot()")) return;
    // Only the lower end is bounded, so a scale above 1 boosts the clip: 1.5 on a source at volume
    // 0.5 is recorded as 0.75. A non-finite scale plays and is recorded at 0.
    const float scale = std::isfinite(volume_scale) ? std::max(0.0f, volume_scale) : 0.0f;
    mixer_->start_voice(slot_, clip, scale, false, true);
    record(clip, scale, true);
}

void AudioSource::play_one_shot(std::string_view library_name, float volume_scale) {
    if (!is_active_and_enabled()) return;
    if (ClipPtr clip = ClipLibrary::shared().get(library_name)) play_one_shot(std::move(clip), volume_scale);
}

void AudioSource::stop() {
    if (!mixer_) return;
    mixer_->stop_source(slot_);
    voice_ = 0;
    if (paused_) {
        paused_ = false;
        push_state();
    }
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    push_state();
}

void AudioSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    push_state();
}

bool AudioSource::is_playing() const {
    return mixer_ && voice_ && !paused_ && mixer_->voice_playing(voice_);
}

double AudioSource::time() const { return mixer_ && voice_ ? mixer_->voice_time(voice_) : 0.0; }

// Needs a non-null clip, which can_play() has checked for both callers.
void AudioSource::record(const ClipPtr& clip, float volume_scale, bool one_shot) {
    const Time& t = world().time();
    mixer_->record({.time = t.time,
                    .frame = t.frame_count,
                    .clip = clip->name(),
                    .source = game_object().name(),
                    .volume = volume_ * volume_scale,
                    .one_shot = one_shot,
                    .muted = mute_});
}

}  // namespace engine
