/*
 * Turns text into clips with the espeak-ng library, loaded at run time and driven from one thread.
 * Speech::clip() returns a cached clip or makes one whose samples come from a Pending, then queues
 * a Job. The speech thread synthesises the sentence, resamples it, fills the Pending and builds
 * the clip; whoever needs the samples sooner blocks in Pending::wait() until then. The same thread
 * finds out whether the voice works and reports it through the State it shares with the Speech.
 * When it does not, clips still complete, but with no samples.
 */
#include "engine/audio/speech.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float speech_peak = 0.85f;

// The library's entry points, looked up at run time so that a machine without it still plays.
struct Library {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) set_callback = nullptr;
    decltype(&espeak_SetVoiceByName) set_voice = nullptr;
    decltype(&espeak_SetParameter) set_parameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;

    // True only if each entry point was found. The chain stops at the first one missing and leaves
    // the later pointers null, so nothing here may be called after a false. The handle stays open
    // because the pointers lead into the library.
    bool load() {
        void* h = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!h) return false;
        auto get = [h](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
            return fn != nullptr;
        };
        return get(initialize, "espeak_Initialize") &&
               get(set_callback, "espeak_SetSynthCallback") && get(set_voice, "espeak_SetVoiceByName") &&
               get(set_parameter, "espeak_SetParameter") && get(synth, "espeak_Synth");
    }
};

// Filled by the library's callback, on the speech thread only.
std::vector<short>* g_heard = nullptr;

// The library passes null samples to mark the end of the speech, hence the test. Returning 0 tells
// it to go on; 1 would abort the sentence.
int on_samples(short* samples, int count, espeak_EVENT*) {
    if (g_heard && samples && count > 0) g_heard->insert(g_heard->end(), samples, samples + count);
    return 0;
}

// Mono 16-bit at `rate` Hz to floats at the clip rate, peak-normalised.
std::vector<float> to_clip_rate(const std::vector<short>& in, int rate) {
    std::vector<float> out;
    // Also keeps size() - 1 below from wrapping around on an empty input. The rate is 0 or less
    // when the library failed to start.
    if (in.empty() || rate <= 0) return out;
    const double step = static_cast<double>(rate) / AudioClip::sample_rate;
    // Counts the output samples whose position does not pass the last input sample. With 3 samples
    // in and a step of 0.5, floor(2 / 0.5) + 1 gives 5, at positions 0, 0.5, 1, 1.5 and 2. Each is
    // a linear blend of its two neighbours, and the last input sample stands in for a missing
    // right one.
    const auto n = static_cast<std::size_t>(std::floor(static_cast<double>(in.size() - 1) / step)) + 1;
    out.resize(n);
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(j);
        const double b = j + 1 < in.size() ? in[j + 1] : in[j];
        out[i] = static_cast<float>((in[j] * (1.0 - f) + b * f) / 32768.0);
        peak = std::max(peak, std::fabs(out[i]));
    }
    // Pure silence is left as it is, which avoids dividing by zero.
    if (peak > 0.0f)
        for (float& s : out) s *= speech_peak / peak;
    return out;
}

}  // namespace

// What a Speech shares with the speech thread.
struct Speech::State {
    SpeechStyle style;
    std::atomic<int> available{-1};  // -1 not known yet, 0 no, 1 yes
    std::mutex mutex;
    std::condition_variable known;
    bool logged = false;

    void set_available(bool yes, const std::string& why) {
        {
            // The store happens under the mutex so that a thread in available() cannot miss the
            // wake-up between testing the value and going to sleep. The reason is logged once for
            // each State, though this runs for every job.
            std::lock_guard lock(mutex);
            available.store(yes ? 1 : 0);
            if (!yes && !logged) {
                logged = true;
                log_info("speech: " + why + "; the game goes on without a voice");
            }
        }
        known.notify_all();
    }
};

namespace {

// Hands one sentence's samples from the speech thread to the clip's maker.
struct Pending {
    std::mutex mutex;
    std::condition_variable done_cv;
    bool done = false;
    std::vector<float> samples;

    // Moves the samples out, so it serves one call; a second would return an empty vector at once.
    std::vector<float> wait() {
        std::unique_lock lock(mutex);
        done_cv.wait(lock, [&] { return done; });
        return std::move(samples);
    }
    void finish(std::vector<float> s) {
        {
            std::lock_guard lock(mutex);
            samples = std::move(s);
            done = true;
        }
        done_cv.notify_all();
    }
};

// Holds shared references, so a queued job stays valid after its Speech is destroyed or its clip
// is evicted from the cache. The clip must be set whenever pending is, since serve() builds it
// without a test.
struct Job {
    std::shared_ptr<Speech::State> owner;
    std::string text;
    std::shared_ptr<Pending> pending;  // null: only find out whether the voice loads
    ClipPtr clip;
};

// The one thread that talks to the library. Never joined: a program that quits does not wait for
// a sentence to be finished.
class SpeechThread {
public:
    static SpeechThread& get() {
        static SpeechThread* thread = new SpeechThread;  // outlives every Speech, even static ones
        return *thread;
    }

    void add(Job job) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (!started_) {
            started_ = true;
            std::thread([this] { run(); }).detach();
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            serve(job);
            // Lets go of the clip and the State before locking and waiting again; otherwise the
            // last sentence would be kept alive until the next job arrived.
            job = {};
            lock.lock();
        }
    }

    // Loads the library and its voice data once.
    std::optional<std::string> prepare() {
        // One attempt only: a failure is remembered in problem_ and returned for each later job
        // without trying again.
        if (!tried_) {
            tried_ = true;
            if (!library_.load()) {
                problem_ = "no voice library (libespeak-ng.so.1) could be loaded";
            } else {
                rate_ = library_.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
                if (rate_ <= 0)
                    problem_ = "no voice data could be loaded";
                else
                    library_.set_callback(on_samples);
            }
        }
        return problem_;
    }

    void serve(Job& job) {
        Speech::State& owner = *job.owner;
        const std::optional<std::string> problem = prepare();
        bool ok = !problem;
        std::string why = problem.value_or("");
        // Voice, rate, pitch and range are settings of the whole library, shared by each Speech,
        // so they are set again for each job.
        if (ok && library_.set_voice(owner.style.voice.c_str()) != EE_OK) {
            ok = false;
            why = "no voice data for '" + owner.style.voice + "'";
        }
        // Reported before any synthesis, so a thread waiting in available() does not have to sit
        // through the sentence.
        owner.set_available(ok, why);
        if (!job.pending) return;
        std::vector<short> heard;
        if (ok && !job.text.empty()) {
            library_.set_parameter(espeakRATE, owner.style.rate, 0);
            library_.set_parameter(espeakPITCH, owner.style.pitch, 0);
            library_.set_parameter(espeakRANGE, owner.style.range, 0);
            // Synchronous output: the call returns when the whole sentence has been handed over.
            g_heard = &heard;
            library_.synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                           nullptr);
            // heard is a local, so the callback's pointer to it must not outlive this call.
            g_heard = nullptr;
        }
        // Runs on failure and for empty text as well, because a thread blocked in wait() has no
        // other way out. It must also come before build(), whose maker waits for this very Pending
        // and would otherwise block the speech thread on itself.
        job.pending->finish(to_clip_rate(heard, rate_));
        job.clip->build();  // takes the samples just handed over: the clip is ready now
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool started_ = false;

    // The speech thread's own.
    Library library_;
    bool tried_ = false;
    std::optional<std::string> problem_;
    int rate_ = 0;
};

}  // namespace

Speech& Speech::shared() {
    static Speech speech;
    return speech;
}

Speech::Speech(SpeechStyle style) : state_(std::make_shared<State>()) { state_->style = std::move(style); }

Speech::~Speech() = default;

ClipPtr Speech::clip(std::string_view text) {
    std::lock_guard lock(mutex_);
    // A running count serves as the clock for the cache: with entries last used at 3, 5 and 4, the
    // one at 3 is evicted.
    ++uses_;
    if (auto it = cache_.find(text); it != cache_.end()) {
        it->second.used = uses_;
        return it->second.clip;
    }
    // The least recently asked for goes: a clip still playing is kept alive by the mixer.
    if (cache_.size() >= kCachedClips)
        cache_.erase(std::min_element(cache_.begin(), cache_.end(),
                                      [](const auto& a, const auto& b) { return a.second.used < b.second.used; }));
    // Shared by the clip's maker and the job, so either side may finish first.
    auto pending = std::make_shared<Pending>();
    auto clip = std::make_shared<const AudioClip>("speech: " + std::string(text),
                                                  AudioClip::Maker([pending] { return pending->wait(); }));
    cache_.emplace(std::string(text), Cached{clip, uses_});
    SpeechThread::get().add({.owner = state_, .text = std::string(text), .pending = pending, .clip = clip});
    return clip;
}

// Blocks until the speech thread has an answer, and returns the latest one without queueing once
// it is known. The question waits behind earlier jobs, but any earlier job of the same Speech
// answers it too. Several threads may each queue a question; the extra ones only repeat the check.
bool Speech::available() {
    if (state_->available.load() < 0) SpeechThread::get().add({.owner = state_, .text = {}, .pending = nullptr, .clip = nullptr});
    std::unique_lock lock(state_->mutex);
    state_->known.wait(lock, [&] { return state_->available.load() >= 0; });
    return state_->available.load() == 1;
}

}  // namespace engine
