/*
 * Turns a SongSpec into samples in two passes over one wrapping canvas. The first walks the melody
 * with a running time, and the second lays bass, stabs and drums bar by bar, one chord each. Both
 * derive their times from the same beat length, and the canvas is then finished to the requested
 * peak.
 */
#include "engine/audio/song.h"

#include <algorithm>

namespace engine {

using synth::Envelope;
using synth::Tone;
using synth::Wave;

// Eight chords of four beats at 120 bpm give 32 * 60 / 120 = 16 seconds. The tempo must not be
// zero.
double song_seconds(const SongSpec& tune) {
    return static_cast<double>(tune.chords.size() * static_cast<std::size_t>(tune.beats_per_bar)) * 60.0 / tune.bpm;
}

namespace {

void bass_note(synth::Canvas& c, double start, double length, int midi) {
    c.tone({.start = start, .length = length, .hz = synth::midi_hz(midi), .gain = 0.34f, .wave = Wave::Triangle,
            .env = {.attack = 0.008, .decay = 0.5, .release = 0.05}});
}

void chord_stab(synth::Canvas& c, double start, double length, const SongChord& chord) {
    const int third = chord.minor ? 3 : 4;
    // Root, third and fifth, one octave above the bass: a minor chord on 45 sounds 57, 60 and 64.
    for (int interval : {12, 12 + third, 19})
        c.tone({.start = start, .length = length, .hz = synth::midi_hz(chord.root + interval), .gain = 0.07f,
                .wave = Wave::Soft, .env = {.attack = 0.01, .decay = 0.25, .release = 0.06}});
}

}  // namespace

std::vector<float> render_song(const SongSpec& tune, float peak) {
    synth::Canvas c(song_seconds(tune), true);
    const double beat = 60.0 / tune.bpm;
    const double bar = beat * tune.beats_per_bar;
    const double total = song_seconds(tune);
    // Bass and last stabs ring slightly into the next beat (legato); at the end of the song they
    // ring on into its start.

    double at = 0.0;
    for (const SongNote& n : tune.melody) {
        // Summed beat lengths can land a rounding error short of the end; the tolerance keeps that
        // from starting a sliver of a note.
        if (at >= total - 1e-9) break;
        // A note that crosses the end is cut there. Rests draw nothing but still move the time on.
        const double length = std::min(n.beats * beat, total - at);
        if (n.midi >= 0) {
            Tone t = tune.lead;
            t.start = at;
            t.hz = synth::midi_hz(n.midi);
            // A little overlap keeps legato lines smooth; the release fades it out.
            t.length = length + t.env.release * 0.5;
            c.tone(t);
        }
        at += n.beats * beat;
    }

    for (std::size_t b = 0; b < tune.chords.size(); ++b) {
        const SongChord& chord = tune.chords[b];
        const double t0 = static_cast<double>(b) * bar;
        switch (tune.groove) {
            case Groove::March:
                // The pattern is written for four beats: bass on the root and kick on the first
                // and third, bass on the fifth with stab and snare on the others, and a hat
                // halfway through each.
                for (int i = 0; i < 4; ++i) {
                    bass_note(c, t0 + i * beat, beat * 1.1, chord.root + (i % 2 ? 7 : 0));
                    if (i % 2) chord_stab(c, t0 + i * beat, beat * 0.6, chord);
                    if (i % 2 == 0) c.kick(t0 + i * beat, 0.45f);
                    else c.snare(t0 + i * beat, 0.22f);
                    c.hat(t0 + i * beat + beat * 0.5, 0.1f);
                }
                break;
            case Groove::Waltz:
                bass_note(c, t0, beat * 1.2, chord.root);
                c.kick(t0, 0.35f);
                for (int i = 1; i < tune.beats_per_bar; ++i) {
                    // Only the last stab of the bar, at 1.15 beats, is held past the bar line.
                    chord_stab(c, t0 + i * beat, beat * (i + 1 == tune.beats_per_bar ? 1.15 : 0.7), chord);
                    c.hat(t0 + i * beat, 0.08f);
                }
                break;
            case Groove::Bounce:
                // Two steps per beat, the bass jumping between the root and its octave. Each note
                // lasts 0.56 of a beat, slightly longer than its half-beat step.
                for (int i = 0; i < tune.beats_per_bar * 2; ++i) {
                    const double t = t0 + i * beat * 0.5;
                    bass_note(c, t, beat * 0.56, chord.root + (i % 2 ? 12 : 0));
                    c.hat(t, i % 2 ? 0.07f : 0.1f);
                }
                c.kick(t0, 0.45f);
                c.kick(t0 + beat * 1.5, 0.35f);
                c.kick(t0 + beat * 2.0, 0.45f);
                c.snare(t0 + beat, 0.22f);
                c.snare(t0 + beat * 3.0, 0.22f);
                chord_stab(c, t0 + beat * 0.5, beat * 0.4, chord);
                chord_stab(c, t0 + beat * 2.5, beat * 0.4, chord);
                break;
        }
    }
    return c.finish(peak);
}

}  // namespace engine
