#pragma once
// Building blocks for synthesising clips in code: enveloped tones (sine, triangle, soft organ, FM),
// filtered noise and a small drum kit, mixed onto a Canvas. Everything is deterministic.
#include <cstdint>
#include <vector>

namespace engine::synth {

double midi_hz(double midi);

// Amplitude over a note's life: linear rise, optional exponential decay, linear release that
// ends exactly at the note's length, so every note starts and ends at zero.
struct Envelope {
    double attack = 0.005;   // seconds
    double decay = 0.0;      // time constant in seconds after the attack; 0 holds the level
    double release = 0.02;   // seconds, taken from the end of the note
};

enum class Wave { Sine, Triangle, Soft, Fm };

struct Tone {
    double start = 0.0;      // seconds
    double length = 0.2;     // seconds, release included
    double hz = 440.0;
    double hz_end = 0.0;     // exponential glide target over the length; 0 keeps the pitch
    float gain = 0.5f;
    Wave wave = Wave::Sine;
    Envelope env;
    double fm_ratio = 1.0;   // Fm: modulator frequency / carrier frequency
    double fm_index = 1.0;   // Fm: modulation depth; it fades with the envelope's decay
    double vibrato_hz = 0.0;
    double vibrato_depth = 0.0;  // fraction of the frequency
};

enum class Filter { Low, Band, High };

struct Noise {
    double start = 0.0;
    double length = 0.1;
    float gain = 0.3f;
    Envelope env;
    Filter filter = Filter::Band;
    double cutoff = 2000.0;
    double cutoff_end = 0.0;  // glide target; 0 keeps the cutoff
    std::uint32_t seed = 1;
};

// A mono buffer being composed. With `wrap`, sound past the end continues at the start, so a
// loop of the canvas's length has no seam.
class Canvas {
public:
    explicit Canvas(double seconds, bool wrap = false);

    void tone(const Tone& t);
    void noise(const Noise& n);
    void kick(double start, float gain);
    void snare(double start, float gain);
    void hat(double start, float gain);

    double seconds() const;
    // Scales to the given peak (a silent canvas stays silent) and hands the samples over.
    std::vector<float> finish(float peak);

private:
    void add(long long index, float value);

    std::vector<float> samples_;
    bool wrap_;
};

}  // namespace engine::synth
