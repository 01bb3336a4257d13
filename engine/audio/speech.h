#pragma once
// Spoken sentences as clips. clip(text) returns at once with a clip, cached by text (the two dozen
// asked for last), that a speech
// thread synthesises; until then it is not ready (see AudioClip: the mixer plays it from its start
// once it is, and whoever asks for its samples waits for the speech thread).
//
// The voice library is loaded at run time and keeps global state, so every call into it is made on
// one thread, shared by every Speech of the process, in the order the clips were asked for. Without
// the library or the voice data of its style each clip is silent (no frames), and a Speech logs
// that once.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

struct SpeechStyle {
    std::string voice = "en-us";
    int rate = 140;   // words a minute; the library's usual pace is 175
    int pitch = 70;   // 0..100; usual 50
    int range = 60;   // how far the pitch moves, 0..100; usual 50
};

class Speech {
public:
    // The game's voice, in a child-friendly style.
    static Speech& shared();

    explicit Speech(SpeechStyle style = {});
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Never null. The clip's name is "speech: " followed by the text.
    ClipPtr clip(std::string_view text);

    // Whether the voice could be loaded; waits for the speech thread to find out.
    bool available();

    struct State;

private:
    std::shared_ptr<State> state_;
    std::mutex mutex_;
    // The clips of the sentences asked for last: the quiz's questions and answers alone are hundreds.
    static constexpr std::size_t kCachedClips = 24;
    struct Cached {
        ClipPtr clip;
        unsigned long long used = 0;
    };
    std::map<std::string, Cached, std::less<>> cache_;
    unsigned long long uses_ = 0;
};

}  // namespace engine
