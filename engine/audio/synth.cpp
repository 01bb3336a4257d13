/*
 * Computes notes sample by sample in double precision and sums them into one float buffer, so
 * overlapping sounds simply add. Tones and noise share one envelope function and one route into
 * the buffer, which drops or wraps whatever falls outside it; the drums are presets over those
 * two. Levels may pass 1 while composing, because the whole buffer is rescaled once at the end.
 * That last step moves the buffer out, so it has to be the final call on a canvas.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

namespace {

constexpr double rate = AudioClip::sample_rate;
constexpr double two_pi = 2.0 * std::numbers::pi;

// Multiplies three independent factors for attack, decay and release. The release is cut to the
// note's length, so a 0.01 s note with a 0.02 s release fades over its whole life. For a 0.2 s
// note with that release, t = 0.19 gives a release factor of 0.5.
double envelope(const Envelope& e, double t, double length) {
    double a = e.attack > 0.0 && t < e.attack ? t / e.attack : 1.0;
    double d = e.decay > 0.0 && t > e.attack ? std::exp(-(t - e.attack) / e.decay) : 1.0;
    double release = std::min(e.release, length);
    double r = release > 0.0 && t > length - release ? (length - t) / release : 1.0;
    return std::max(0.0, a * d * r);
}

long long to_index(double seconds) { return static_cast<long long>(std::llround(seconds * rate)); }

}  // namespace

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 81 gives 880
// and 57 gives 220.
double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// At least one sample is kept even for zero or negative seconds, so the modulo in add() has a
// non-zero divisor.
Canvas::Canvas(double seconds, bool wrap)
    : samples_(static_cast<std::size_t>(std::max(1LL, to_index(seconds))), 0.0f), wrap_(wrap) {}

double Canvas::seconds() const { return static_cast<double>(samples_.size()) / rate; }

void Canvas::add(long long index, float value) {
    const auto n = static_cast<long long>(samples_.size());
    // C++'s % keeps the sign of a negative index, hence the second step: with n = 100, -1 becomes
    // 99 and 250 becomes 50.
    if (wrap_) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) samples_[static_cast<std::size_t>(index)] += value;
}

void Canvas::tone(const Tone& t) {
    const long long first = to_index(t.start);
    const long long count = to_index(t.length);
    if (count <= 0 || t.hz <= 0.0) return;
    // A constant factor per sample makes the glide exponential. From 120 to 42 Hz over 4 samples
    // it is about 0.769, giving 120, 92.3, 71.0 and 54.6, with 42 reached just after the last.
    const double glide = t.hz_end > 0.0 ? std::pow(t.hz_end / t.hz, 1.0 / static_cast<double>(count)) : 1.0;
    double hz = t.hz;
    double phase = 0.0;
    double mod_phase = 0.0;
    for (long long i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / rate;
        const double amp = envelope(t.env, time, t.length);
        double f = hz;
        // Vibrato bends only this sample's frequency; hz itself stays on the glide, so the wobble
        // does not accumulate.
        if (t.vibrato_depth > 0.0) f *= 1.0 + t.vibrato_depth * std::sin(two_pi * t.vibrato_hz * time);
        double v = 0.0;
        const double x = two_pi * phase;
        switch (t.wave) {
            case Wave::Sine: v = std::sin(x); break;
            case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
            case Wave::Soft: {
                const double s = std::sin(x), c = std::cos(x);
                // Double- and triple-angle identities give the second and third harmonics without
                // more sine calls. Dividing by 1.4 keeps the sum within -1..1.
                v = (s + 0.4 * 2.0 * s * c + 0.15 * (3.0 * s - 4.0 * s * s * s)) / 1.4;
                break;
            }
            case Wave::Fm: {
                // Modulation fades faster than the amplitude, at 0.7 of its time constant, so the
                // note grows purer as it dies away.
                const double fade = t.env.decay > 0.0 ? std::exp(-time / (t.env.decay * 0.7)) : 1.0;
                v = std::sin(x + t.fm_index * fade * std::sin(two_pi * mod_phase));
                mod_phase += f * t.fm_ratio / rate;
                mod_phase -= std::floor(mod_phase);
                break;
            }
        }
        add(first + i, static_cast<float>(v * amp * t.gain));
        phase += f / rate;
        // The triangle formula needs the phase in 0..1, and wrapping also keeps precision over
        // long notes.
        phase -= std::floor(phase);
        hz *= glide;
    }
}

void Canvas::noise(const Noise& n) {
    const long long first = to_index(n.start);
    const long long count = to_index(n.length);
    if (count <= 0) return;
    // An xorshift generator started at zero would stay at zero, so seed 0 is replaced by 1.
    std::uint32_t state = n.seed ? n.seed : 1u;
    const double end = n.cutoff_end > 0.0 ? n.cutoff_end : n.cutoff;
    // The starting cutoff has to be above zero, since it is the divisor here.
    const double glide = std::pow(end / n.cutoff, 1.0 / static_cast<double>(count));
    double cutoff = n.cutoff;
    double low = 0.0, band = 0.0;
    const double damping = 0.9;
    for (long long i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        // Capping the cutoff at a sixth of the sample rate keeps this coefficient at or below 2
        // sin(pi/6) = 1, which keeps the filter's feedback stable.
        const double f = 2.0 * std::sin(std::numbers::pi * std::min(cutoff, rate / 6.0) / rate);
        low += f * band;
        const double high = white - low - damping * band;
        band += f * high;
        const double v = n.filter == Filter::Low ? low : n.filter == Filter::Band ? band : high;
        const double time = static_cast<double>(i) / rate;
        add(first + i, static_cast<float>(v * envelope(n.env, time, n.length) * n.gain));
        cutoff *= glide;
    }
}

void Canvas::kick(double start, float gain) {
    tone({.start = start, .length = 0.28, .hz = 120.0, .hz_end = 42.0, .gain = gain,
          .env = {.attack = 0.002, .decay = 0.09, .release = 0.05}});
}

void Canvas::snare(double start, float gain) {
    // The start in milliseconds varies the seed, so hits differ from each other but repeat exactly
    // on every run.
    noise({.start = start, .length = 0.16, .gain = gain * 1.6f, .env = {.attack = 0.001, .decay = 0.045, .release = 0.04},
           .filter = Filter::Band, .cutoff = 2200.0, .seed = 0x5eed1u + static_cast<std::uint32_t>(start * 1000)});
    tone({.start = start, .length = 0.1, .hz = 200.0, .hz_end = 160.0, .gain = gain * 0.5f,
          .env = {.attack = 0.001, .decay = 0.03, .release = 0.03}});
}

void Canvas::hat(double start, float gain) {
    noise({.start = start, .length = 0.05, .gain = gain, .env = {.attack = 0.001, .decay = 0.012, .release = 0.02},
           .filter = Filter::High, .cutoff = 7000.0, .seed = 0xabcdu + static_cast<std::uint32_t>(start * 1000)});
}

std::vector<float> Canvas::finish(float peak) {
    float top = 0.0f;
    for (float s : samples_) top = std::max(top, std::fabs(s));
    if (top > 0.0f) {
        const float scale = peak / top;
        for (float& s : samples_) s *= scale;
    }
    // samples_ is a member, so without the explicit move it would be copied.
    return std::move(samples_);
}

}  // namespace engine::synth
