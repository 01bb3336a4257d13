#pragma once
// The game's speaker, for the children who cannot read yet: the sentences they are shown are said
// aloud as they appear. One per world (a service, so it lives across scenes). It plays through the
// mixer as the source "Voice"; its volume and mute follow the sound effects' source on the object
// "SoundManager". A new sentence cuts off the one being said. It is on unless the saved "VoiceOn"
// says 0.
//
// Each sentence said is noted in the transcript as "speak" with the text as shown on screen; the
// voice reads it in plain words (see spoken_words).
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

    // Says `shown` when the voice is on; nothing for an empty text.
    void say(std::string_view shown);
    void stop();
    bool speaking() const;

    bool on() const { return on_; }
    // Saves "VoiceOn" (not flushed, like the volumes); turning it off stops the sentence at once.
    void set_on(bool on);

private:
    void follow_sound();

    engine::World& world_;
    engine::AudioMixer& mixer_;
    int slot_ = -1;
    int hook_ = 0;
    engine::AudioMixer::VoiceId voice_ = 0;
    bool on_ = true;
};

// The world's voice says `shown`.
void say(engine::World& world, std::string_view shown);

}  // namespace game
