#pragma once
// The game's speaker, for the children who cannot read yet: the sentences they are shown are said
// aloud as they appear. One per world (a service, so it lives across scenes). It plays through the
// mixer as the source "Voice"; its volume and mute follow the sound effects' source on the object
// "SoundManager". A new sentence cuts off the one being said. It is on unless the saved "VoiceOn"
// says 0.
//
// A sentence may also wait its turn (say_after: an activity's instruction after the school's
// sentence), and a short line may hold the next sentence back until it is said (say_briefly: a
// praise is heard before the errand that follows it). A sentence's turn is over when its clip ends,
// timed in unscaled seconds from the clip's length, so a run's transcript is the same every time.
//
// Each sentence said is noted in the transcript as "speak" with the text as shown on screen; the
// voice reads it in plain words (see spoken_words).
#include <deque>
#include <string>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"

namespace game {

// How `shown` is read aloud: the design's capitals and joined words in plain speech
// ("Goto The Class A" is "Go to class A"). Letters standing alone (the classes' names) keep their
// capital; the letter A gets a pause after it, so that it is not read as the article.
std::string spoken_words(std::string_view shown);

class Voice : public engine::Service {
public:
    explicit Voice(engine::World& world);
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Says `shown` when the voice is on; nothing for an empty text. Drops what waits its turn, and
    // waits only for a short line said briefly.
    void say(std::string_view shown);
    // Says `shown` once the sentence being said and those waiting before it are over; at most
    // kMostWaiting wait, a later one is dropped.
    void say_after(std::string_view shown);
    // Says a short `shown` now, dropping what waits its turn; a sentence asked for while it is
    // said waits for its end.
    void say_briefly(std::string_view shown);
    static constexpr std::size_t kMostWaiting = 3;
    // Whether the sentence said last, a brief one or not, is still being said (by its clip's length).
    bool busy() const;
    bool busy_briefly() const { return brief_ && busy(); }
    void stop();
    bool speaking() const;

    bool on() const { return on_; }
    // Saves "VoiceOn" (not flushed, like the volumes); turning it off stops the sentence at once.
    void set_on(bool on);

private:
    void follow_sound();
    void start(const std::string& shown, bool brief);
    void take_turns();

    engine::World& world_;
    engine::AudioMixer& mixer_;
    int slot_ = -1;
    int hook_ = 0;
    engine::AudioMixer::VoiceId voice_ = 0;
    bool on_ = true;
    double ends_at_ = 0.0;  // unscaled seconds when the sentence said last is over
    bool brief_ = false;
    std::deque<std::string> waiting_;
};

// The world's voice says `shown`.
void say(engine::World& world, std::string_view shown);

}  // namespace game
