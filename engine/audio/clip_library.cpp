/*
 * Synthesises named sound effects and looping songs from short recipes and hands them out as
 * shared clips. get() looks in the cache and, on a miss, wraps the matching recipe in an
 * AudioClip, caches it and queues it for a worker thread. The worker takes clips from the front of
 * its queue and builds them with no lock held. The library's mutex guards the cache and the
 * worker's guards the queue; where both are needed, the library's is taken first. The worker state
 * is shared with its detached thread, so it can outlive the library.
 */
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <thread>

#include "engine/audio/song.h"
#include "engine/audio/synth.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"

namespace engine {

using synth::Canvas;
using synth::Envelope;
using synth::Filter;
using synth::midi_hz;
using synth::Tone;
using synth::Wave;

namespace {

constexpr float effect_peak = 0.8f;
constexpr float song_peak = 0.7f;

// Decay and release scale with the length, so short and long notes fade alike: a 0.4 s note decays
// over 0.14 s and releases over 0.12 s.
Tone bell(double start, int midi, double length, float gain) {
    return {.start = start, .length = length, .hz = midi_hz(midi), .gain = gain, .wave = Wave::Fm,
            .env = {.attack = 0.003, .decay = length * 0.35, .release = length * 0.3}, .fm_ratio = 3.5,
            .fm_index = 1.6};
}

// The release is 40% of the length, capped at 0.12 s from a length of 0.3 s up. A 0.09 s pickup
// note gets 0.036 s, while a 1 s chord note gets 0.12 s.
Tone brass(double start, int midi, double length, float gain) {
    return {.start = start, .length = length, .hz = midi_hz(midi), .gain = gain, .wave = Wave::Soft,
            .env = {.attack = 0.02, .decay = 0.0, .release = std::min(0.12, length * 0.4)}, .vibrato_hz = 5.5,
            .vibrato_depth = 0.004};
}

std::vector<float> click() {
    Canvas c(0.08);
    c.tone({.length = 0.05, .hz = 1800.0, .hz_end = 1100.0, .gain = 0.6f,
            .env = {.attack = 0.001, .decay = 0.012, .release = 0.01}});
    c.noise({.length = 0.012, .gain = 0.25f, .env = {.attack = 0.0005, .decay = 0.003, .release = 0.005},
             .filter = Filter::High, .cutoff = 5000.0, .seed = 7});
    return c.finish(effect_peak);
}

std::vector<float> right() {
    Canvas c(0.85);
    const int notes[] = {72, 76, 79, 84};
    // Notes start 85 ms apart but ring for at least 0.4 s, so the rising arpeggio piles up into a
    // C major chord.
    for (int i = 0; i < 4; ++i) c.tone(bell(i * 0.085, notes[i], i == 3 ? 0.6 : 0.4, 0.5f));
    return c.finish(effect_peak);
}

std::vector<float> wrong() {
    Canvas c(0.6);
    const Envelope env{.attack = 0.02, .decay = 0.0, .release = 0.08};
    // Each note is laid down twice, 0.06 of a semitone apart, so the pair beats slowly: near 196
    // Hz (note 55) the two differ by about 0.7 Hz. The second note starts 0.02 s after the first
    // ends and slides down a semitone.
    for (double detune : {0.0, 0.06}) {
        c.tone({.length = 0.22, .hz = midi_hz(55 + detune), .gain = 0.35f, .wave = Wave::Triangle, .env = env});
        c.tone({.start = 0.24, .length = 0.34, .hz = midi_hz(51 + detune), .hz_end = midi_hz(50 + detune),
                .gain = 0.35f, .wave = Wave::Triangle, .env = env});
    }
    return c.finish(effect_peak);
}

std::vector<float> pop() {
    Canvas c(0.12);
    c.tone({.length = 0.07, .hz = 380.0, .hz_end = 1400.0, .gain = 0.7f,
            .env = {.attack = 0.002, .decay = 0.025, .release = 0.02}});
    c.noise({.start = 0.005, .length = 0.03, .gain = 0.3f, .env = {.attack = 0.001, .decay = 0.008, .release = 0.01},
             .filter = Filter::Band, .cutoff = 3000.0, .seed = 11});
    return c.finish(effect_peak);
}

std::vector<float> freeze() {
    Canvas c(1.4);
    const int notes[] = {100, 98, 96, 94, 92, 90, 88, 86};
    // Eight bells step down in whole tones, one each 0.07 s, and overlap because each lasts 0.55
    // s. The noise band below sweeps down with them, and the quiet tone glides down an octave.
    for (int i = 0; i < 8; ++i) c.tone(bell(i * 0.07, notes[i], 0.55, 0.3f));
    c.noise({.length = 1.3, .gain = 0.25f, .env = {.attack = 0.05, .decay = 0.5, .release = 0.4},
             .filter = Filter::Band, .cutoff = 9000.0, .cutoff_end = 2500.0, .seed = 23});
    c.tone({.start = 0.1, .length = 1.25, .hz = midi_hz(84), .hz_end = midi_hz(72), .gain = 0.12f,
            .env = {.attack = 0.1, .decay = 0.0, .release = 0.6}, .vibrato_hz = 7.0, .vibrato_depth = 0.01});
    return c.finish(effect_peak);
}

// Four distinct fanfares: rising call, two-chord "ta-da", quick scale run, triplet pickup.
std::vector<float> victory(int which) {
    Canvas c(1.6);
    switch (which) {
        case 1: {
            const int notes[] = {67, 72, 76};
            // The calls start at 0, 0.14 and 0.28 s, so the chord at 0.42 s falls on the next step
            // of the same pulse.
            for (int i = 0; i < 3; ++i) c.tone(brass(i * 0.14, notes[i], 0.16, 0.4f));
            for (int n : {72, 76, 79, 84}) c.tone(brass(0.42, n, 1.0, 0.22f));
            break;
        }
        case 2:
            for (int n : {65, 69, 72}) c.tone(bell(0.0, n, 0.3, 0.3f));
            for (int n : {67, 72, 76, 79}) c.tone(bell(0.3, n, 1.2, 0.3f));
            c.kick(0.3, 0.3f);
            break;
        case 3: {
            const int notes[] = {72, 74, 76, 77, 79, 81, 83, 84};
            for (int i = 0; i < 8; ++i) c.tone(bell(i * 0.06, notes[i], 0.3, 0.35f));
            // A quiet trill between notes 96 and 100 over the held brass note: i % 2 picks the
            // pitch, giving 96, 100, 96, 100, 96.
            for (int i = 0; i < 5; ++i) c.tone(bell(0.5 + i * 0.09, 96 + (i % 2) * 4, 0.4, 0.15f));
            c.tone(brass(0.48, 84, 0.9, 0.3f));
            break;
        }
        // Any number other than 1 to 3 lands here; the recipe table uses 4. Each snare hit falls
        // on one of the three pickup notes, and the kick lands with the final chord at 0.8 s.
        default: {
            const int notes[] = {67, 67, 67};
            for (int i = 0; i < 3; ++i) c.tone(brass(i * 0.1, notes[i], 0.09, 0.4f));
            c.tone(brass(0.3, 72, 0.35, 0.4f));
            c.tone(brass(0.65, 71, 0.15, 0.35f));
            for (int n : {72, 76, 79}) c.tone(brass(0.8, n, 0.75, 0.25f));
            for (double t : {0.0, 0.1, 0.2}) c.snare(t, 0.15f);
            c.kick(0.8, 0.35f);
            break;
        }
    }
    return c.finish(effect_peak);
}

std::vector<float> flip() {
    Canvas c(0.24);
    c.noise({.length = 0.2, .gain = 0.8f, .env = {.attack = 0.06, .decay = 0.0, .release = 0.12},
             .filter = Filter::Band, .cutoff = 500.0, .cutoff_end = 3500.0, .seed = 31});
    // The tap comes at 0.17 s, just before the rising noise sweep ends at 0.2 s.
    c.tone({.start = 0.17, .length = 0.05, .hz = 900.0, .hz_end = 700.0, .gain = 0.2f,
            .env = {.attack = 0.001, .decay = 0.01, .release = 0.02}});
    return c.finish(effect_peak);
}

std::vector<float> dial() {
    Canvas c(0.04);
    c.noise({.length = 0.012, .gain = 0.6f, .env = {.attack = 0.0005, .decay = 0.003, .release = 0.004},
             .filter = Filter::High, .cutoff = 4000.0, .seed = 41});
    c.tone({.length = 0.03, .hz = 2600.0, .gain = 0.3f, .env = {.attack = 0.0005, .decay = 0.006, .release = 0.01}});
    return c.finish(effect_peak);
}

std::vector<float> cheer() {
    Canvas c(1.5);
    std::uint32_t seed = 97;
    for (int i = 0; i < 14; ++i) {
        // A small generator with a fixed start, relying on unsigned wrap-around, so the claps fall
        // in the same places each time the clip is built. The top 4 bits shift a clap by 0 to 15
        // steps of 4 ms. That is up to 0.06 s, more than the 0.05 s spacing, so neighbours can
        // overlap or swap. The top 8 bits put the filter cutoff between 1400 and 2420 Hz.
        seed = seed * 1664525u + 1013904223u;
        const double t = 0.05 * i + static_cast<double>(seed >> 28) * 0.004;
        c.noise({.start = t, .length = 0.06, .gain = 0.45f, .env = {.attack = 0.001, .decay = 0.015, .release = 0.03},
                 .filter = Filter::Band, .cutoff = 1400.0 + (seed >> 24) * 4.0, .seed = seed | 1u});
    }
    const int sparkle[] = {84, 88, 91, 96, 91, 96, 100};
    for (int i = 0; i < 7; ++i) c.tone(bell(0.1 + i * 0.11, sparkle[i], 0.5, 0.2f));
    return c.finish(effect_peak);
}

// In each song the note lengths, rests included, add up to the number of chords times
// beats_per_bar. Keep that when editing, since the melody is cut or padded to the length the
// chords set. Any number other than 1 or 2 gives the third song.
std::vector<float> song(int which) {
    SongSpec s;
    switch (which) {
        // 8 bars of 4 beats make 32 beats, about 17.1 s at 112 bpm.
        case 1:  // C major march
            s.bpm = 112;
            s.groove = Groove::March;
            s.chords = {{48}, {43}, {45, true}, {41}, {48}, {41}, {43}, {48}};
            s.melody = {{76, 1},   {79, 1},  {84, 1},  {79, 1},  {71, 1},   {74, 1},  {79, 2},  {81, 1},
                        {79, 1},   {76, 1},  {72, 1},  {77, 1.5}, {76, 0.5}, {74, 2},  {76, 0.5}, {77, 0.5},
                        {79, 1},   {84, 1},  {79, 1},  {81, 1},  {77, 1},   {81, 1},  {84, 1},  {83, 1},
                        {81, 0.5}, {79, 0.5}, {77, 1}, {74, 1},  {72, 2},   {-1, 2}};
            s.lead = {.gain = 0.4f, .wave = Wave::Fm, .env = {.attack = 0.004, .decay = 0.35, .release = 0.06},
                      .fm_ratio = 1.0, .fm_index = 1.2};
            break;
        // 16 bars of 3 beats make 48 beats, 19.2 s at 150 bpm.
        case 2:  // F major waltz, music box
            s.bpm = 150;
            s.beats_per_bar = 3;
            s.groove = Groove::Waltz;
            s.chords = {{41}, {41}, {48}, {48}, {46}, {41}, {48}, {41},
                        {41}, {46}, {41}, {48}, {46}, {41}, {48}, {41}};
            s.melody = {{77, 1}, {81, 1}, {84, 1}, {81, 2},   {77, 1},   {79, 1}, {76, 1}, {72, 1}, {76, 2},
                        {79, 1}, {77, 1}, {74, 1}, {70, 1},   {72, 1},   {77, 1}, {81, 1}, {79, 1.5}, {81, 0.5},
                        {79, 1}, {77, 3}, {84, 1}, {81, 1},   {77, 1},   {86, 2}, {82, 1}, {84, 1}, {81, 1},
                        {77, 1}, {79, 3}, {82, 1}, {81, 1},   {79, 1},   {81, 1}, {79, 1}, {77, 1}, {76, 1},
                        {79, 1}, {76, 1}, {77, 2}, {-1, 1}};
            // Borrows only the bell's timbre and gain; its length-based envelope is replaced on
            // the next line.
            s.lead = bell(0, 0, 0.5, 0.45f);
            s.lead.env = {.attack = 0.003, .decay = 0.3, .release = 0.08};
            break;
        // 8 bars of 4 beats make 32 beats, 16 s at 120 bpm.
        default:  // G major bounce
            s.bpm = 120;
            s.groove = Groove::Bounce;
            s.chords = {{43}, {40, true}, {48}, {50}, {43}, {48}, {50}, {43}};
            s.melody = {{79, 0.5}, {79, 0.5}, {86, 1},   {83, 1},   {79, 1},  {76, 0.5}, {79, 0.5}, {83, 1},
                        {79, 1},   {76, 1},   {84, 0.5}, {83, 0.5}, {81, 1},  {79, 1},   {76, 1},   {78, 1},
                        {81, 1},   {86, 2},   {83, 0.5}, {81, 0.5}, {79, 1},  {74, 1},   {79, 1},   {88, 1},
                        {86, 0.5}, {84, 0.5}, {83, 1},   {81, 1},   {81, 0.5}, {83, 0.5}, {81, 1},  {78, 1},
                        {74, 1},   {79, 2},   {-1, 2}};
            s.lead = {.gain = 0.3f, .wave = Wave::Soft, .env = {.attack = 0.006, .decay = 0.25, .release = 0.05},
                      .vibrato_hz = 5.0, .vibrato_depth = 0.003};
            break;
    }
    return render_song(s, song_peak);
}

struct Recipe {
    std::string_view name;
    std::function<std::vector<float>()> make;
};

// Built on the first lookup that misses the cache. The names must match all_names: contains() and
// warm_up_async() go by that list while get_locked() searches this one, so a name found only there
// would be reported as present and then fail in get().
const std::array<Recipe, 15>& recipes() {
    static const std::array<Recipe, 15> all{{
        {"click", click},
        {"right", right},
        {"wrong", wrong},
        {"pop", pop},
        {"freeze", freeze},
        {"victory1", [] { return victory(1); }},
        {"victory2", [] { return victory(2); }},
        {"victory3", [] { return victory(3); }},
        {"victory4", [] { return victory(4); }},
        {"flip", flip},
        {"dial", dial},
        {"cheer", cheer},
        {"song1", [] { return song(1); }},
        {"song2", [] { return song(2); }},
        {"song3", [] { return song(3); }},
    }};
    return all;
}

// The songs must stay the last three entries, because song_names() takes the tail of this list.
constexpr std::array<std::string_view, 15> all_names{"click",    "right",    "wrong",    "pop",   "freeze",
                                                     "victory1", "victory2", "victory3", "victory4", "flip",
                                                     "dial",     "cheer",    "song1",    "song2", "song3"};

}  // namespace

ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library;
    return library;
}

// The queue and flags shared by the library and its thread, all guarded by the mutex.
struct ClipLibrary::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<ClipPtr> queue;
    bool started = false;
    bool stop = false;

    // Starts the thread on the first clip, so a library that is never asked for one has no thread.
    // self is the shared pointer to this same Worker; the thread holds a copy, which keeps the
    // mutex and queue alive after the library is gone.
    void add(ClipPtr clip, const std::shared_ptr<Worker>& self) {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(clip));
        if (!started) {
            started = true;
            std::thread(&Worker::run, self).detach();
        }
        wake.notify_one();
    }

    static void run(std::shared_ptr<Worker> self) {
        std::unique_lock lock(self->mutex);
        for (;;) {
            self->wake.wait(lock, [&] { return self->stop || !self->queue.empty(); });
            // Stop is tested before the queue, so clips still waiting are not started.
            if (self->stop) return;
            ClipPtr clip = std::move(self->queue.front());
            self->queue.pop_front();
            // Building can take long, so it runs unlocked and add() is not held up meanwhile. The
            // reference is also dropped before locking again, so a clip nobody else holds is freed
            // outside the lock.
            lock.unlock();
            clip->build();
            clip.reset();
            lock.lock();
        }
    }
};

ClipLibrary::ClipLibrary(bool background) {
    if (background) worker_ = std::make_shared<Worker>();
}

ClipLibrary::~ClipLibrary() {
    // A clip being built is finished by the worker on its own; the ones still queued are dropped.
    if (!worker_) return;
    // Declared outside the locked block so that the dropped clips are freed after the mutex is
    // released.
    std::deque<ClipPtr> dropped;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stop = true;
        dropped.swap(worker_->queue);
    }
    worker_->wake.notify_one();
}

std::span<const std::string_view> ClipLibrary::names() { return all_names; }
std::span<const std::string_view> ClipLibrary::song_names() { return std::span(all_names).last(3); }

bool ClipLibrary::contains(std::string_view name) {
    return std::find(all_names.begin(), all_names.end(), name) != all_names.end();
}

ClipPtr ClipLibrary::get(std::string_view name) {
    std::lock_guard lock(mutex_);
    return get_locked(name);
}

// The caller must hold mutex_. That makes the lookup and the insert one step, so two threads
// asking for a new name get the same clip and it is queued once. An unknown name is not cached, so
// each request for it reports again.
ClipPtr ClipLibrary::get_locked(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    for (const Recipe& r : recipes()) {
        if (r.name != name) continue;
        auto clip = std::make_shared<const AudioClip>(std::string(name), AudioClip::Maker(r.make));
        cache_.emplace(std::string(name), clip);
        if (worker_) worker_->add(clip, worker_);
        return clip;
    }
    programmer_error("audio: no clip named '" + std::string(name) + "'");
    return nullptr;
}

// Uses get_locked() because mutex_ is already held and cannot be locked twice by one thread. Clips
// asked for earlier are found in the cache and not queued again; the rest are queued in the order
// of all_names, songs last.
void ClipLibrary::warm_up_async() {
    std::lock_guard lock(mutex_);
    for (std::string_view name : all_names) get_locked(name);
}

}  // namespace engine
