#pragma once
// The game's speaker, for the children who cannot read yet: the sentences they are shown are said
// aloud as they appear. One per world (a service, so it lives across scenes). It plays through the
// mixer as the source "Voice"; its volume and mute follow the sound effects' source on the object
// "SoundManager". A new sentence cuts off the one being said. While it is heard, the music on
// "MusicManager" ducks by about 10 dB and comes back after, each way over a fifth of a second. It is
// on unless the saved "VoiceOn" says 0.
//
// A sentence may also wait its turn (say_after: an activity's instruction after the school's
// sentence), and a short line may hold the next sentence back until it is said (say_briefly: a
// praise is heard before the errand that follows it). A sentence's turn is over when its clip ends,
// timed in unscaled seconds from the clip's length, so a run's transcript is the same every time.
//
// Each sentence said is noted in the transcript as "speak": "text" is the words said, plain and
// grammatical; "shown" is the words on screen when they differ (the design's words).
#include <deque>
#include <string>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// How `shown` is read aloud: the design's capitals and joined words in plain speech
// ("Goto The Class A" is "Go to class A"). Letters standing alone (the classes' names) keep their
// capital. For words on screen that have no spoken form of their own.
std::string spoken_words(std::string_view shown);

// What the speech library is given for plain `words`: the letter A standing for a name gets a pause
// after it, so that it is not read as the article ("class A, for your lesson").
std::string pronounced(std::string_view words);

// The words the voice says of what `panel` shows, read from the screen tree so that the two cannot
// drift apart: each text on it as a sentence, then its buttons' labels as one list ("Paused. Resume,
// replay, settings or menu."). Pictures, one-letter labels (a close "X") and texts inside a button
// are left out; "" when nothing on it is shown.
std::string panel_words(engine::World& world, const engine::GameObject& panel);

// Ducking: the music's gain while the voice is heard, and how long it takes to go down or back.
inline constexpr float kMusicDuckGain = 0.316f;  // -10 dB
inline constexpr double kMusicDuckSeconds = 0.2;

class Voice : public engine::Service {
public:
    explicit Voice(engine::World& world);
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Says `words` as written (plain words) when the voice is on; nothing for an empty text. `shown`
    // is what the screen shows for them, noted when it differs. Drops what waits its turn, and waits
    // only for a short line said briefly.
    void say(std::string_view words, std::string_view shown = {});
    // Says words on screen that have no spoken form of their own: say(spoken_words(shown), shown).
    void say_shown(std::string_view shown);
    // Says `words` once the sentence being said and those waiting before it are over; at most
    // kMostWaiting wait, a later one is dropped.
    void say_after(std::string_view words);
    // Says short `words` now, dropping what waits its turn; a sentence asked for while it is said
    // waits for its end.
    void say_briefly(std::string_view words);
    static constexpr std::size_t kMostWaiting = 3;
    // Whether the sentence said last, a brief one or not, is still being said (by its clip's length).
    bool busy() const;
    bool busy_briefly() const { return brief_ && busy(); }
    void stop();
    // The sentence is still sounding in the mixer.
    bool speaking() const;

    bool on() const { return on_; }
    // Saves "VoiceOn" (not flushed, like the volumes); turning it off stops the sentence at once.
    void set_on(bool on);

private:
    struct Sentence {
        std::string words, shown;
    };
    void follow_sound();
    void duck_music(bool duck);
    void start(const Sentence& sentence, bool brief);
    void take_turns();

    engine::World& world_;
    engine::AudioMixer& mixer_;
    int slot_ = -1;
    int hook_ = 0;
    engine::AudioMixer::VoiceId voice_ = 0;
    bool on_ = true;
    double ends_at_ = 0.0;  // unscaled seconds when the sentence said last is over
    bool brief_ = false;
    std::deque<Sentence> waiting_;
    bool ducked_ = false;
    engine::Ref<engine::AudioSource> ducked_music_;
};

// Says what its object shows (panel_words) each time the object is shown, at the end of that frame,
// once everything that came with it is in the screen tree. On the panels a child reads: pause,
// settings, level complete, goodbye.
class SpeakOnShow : public engine::Component {
public:
    void on_enable() override;

private:
    engine::Sequence say_at_end_of_frame();
};

// The world's voice says `words`, or words on screen, or what a panel shows.
void say(engine::World& world, std::string_view words, std::string_view shown = {});
void say_shown(engine::World& world, std::string_view shown);
void say_panel(engine::World& world, const engine::GameObject& panel);

}  // namespace game
