#pragma once
// A looping song written note by note: a melody line over one chord per bar, with bass, chord
// stabs and drums laid out by a groove. Rendered on a wrapping canvas, so the loop is seamless.
#include <string>
#include <vector>

#include "engine/audio/synth.h"

namespace engine {

struct SongNote {
    int midi;      // < 0 is a rest
    double beats;
};

struct SongChord {
    int root;      // midi note of the chord root, bass octave
    bool minor = false;
};

enum class Groove { March, Waltz, Bounce };

struct SongSpec {
    double bpm = 120.0;
    int beats_per_bar = 4;
    Groove groove = Groove::March;
    std::vector<SongChord> chords;   // one per bar; its size is the song's length in bars
    std::vector<SongNote> melody;    // cut or padded with silence to the song's length
    synth::Tone lead;                // timbre of the melody: wave, envelope, FM and gain
};

double song_seconds(const SongSpec& tune);
std::vector<float> render_song(const SongSpec& tune, float peak);

}  // namespace engine
