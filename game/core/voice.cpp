#include "game/core/voice.h"

#include <array>
#include <deque>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/speech.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_tree.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"

namespace game {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which the bytes of non-ASCII
    // characters can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The pace of the voice's style (140 words a minute), for a clip that is silent.
constexpr double kSilentSecondsPerLetter = 0.08;

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Words the design joins or misspells, as they are said (keys in lower case).
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> said_as{{
    {"goto", "go to"},
    {"appstore", "app store"},
    {"comibination", "combination"},
    {"arranged", "arrange"},  // "Arranged The Words" asks the child to arrange them
}};

// Pairs of words that are one word when said (keys in lower case).
constexpr std::array<std::pair<std::pair<std::string_view, std::string_view>, std::string_view>, 1> joined{{
    {{"out", "side"}, "outside"},
}};

struct Word {
    std::string before;  // punctuation ahead of the letters
    std::string core;
    std::string after;   // punctuation behind them
};

// "(Hello!)" becomes "(", "Hello" and "!)", while an apostrophe between letters stays in the core.
// A token without letters, such as "3", goes wholly into `before` and leaves the core empty.
Word split(std::string_view token) {
    std::size_t b = 0;
    while (b < token.size() && !is_letter(token[b])) ++b;
    std::size_t e = token.size();
    while (e > b && !is_letter(token[e - 1])) --e;
    return {std::string(token.substr(0, b)), std::string(token.substr(b, e - b)), std::string(token.substr(e))};
}

bool ends_sentence(const std::string& after) {
    return after.find_first_of(".!?") != std::string::npos;
}

}  // namespace

std::string spoken_words(std::string_view shown) {
    std::vector<Word> words;
    for (std::size_t i = 0; i < shown.size();) {
        while (i < shown.size() && std::isspace(static_cast<unsigned char>(shown[i]))) ++i;
        std::size_t j = i;
        while (j < shown.size() && !std::isspace(static_cast<unsigned char>(shown[j]))) ++j;
        if (j > i) words.push_back(split(shown.substr(i, j - i)));
        i = j;
    }
    // Join the pairs said as one word, when nothing stands between them.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        for (const auto& [pair, as] : joined) {
            if (words[i].after.empty() && words[i + 1].before.empty() && lower(words[i].core) == pair.first &&
                lower(words[i + 1].core) == pair.second) {
                words[i].core = std::string(as);
                words[i].after = words[i + 1].after;
                words.erase(words.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            }
        }
    }
    // A class named by a letter is "class A", not "the class A".
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        const std::string& letter = words[i + 2].core;
        if (lower(words[i].core) == "the" && words[i].after.empty() && lower(words[i + 1].core) == "class" &&
            letter.size() == 1 && std::isupper(static_cast<unsigned char>(letter[0]))) {
            words[i + 1].before = words[i].before + words[i + 1].before;
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    std::string out;
    bool sentence_start = true;
    for (const Word& w : words) {
        std::string core = w.core;
        const bool single_letter = core.size() == 1 && std::isupper(static_cast<unsigned char>(core[0]));
        if (!single_letter) {
            core = lower(core);
            for (const auto& [from, to] : said_as)
                if (core == from) core = std::string(to);
        }
        if (sentence_start && !core.empty()) core[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(core[0])));
        if (core == "i") core = "I";
        if (!out.empty()) out += ' ';
        out += w.before + core + w.after;
        if (!core.empty()) sentence_start = ends_sentence(w.after);
    }
    return out;
}

std::string pronounced(std::string_view words) {
    std::string out;
    bool sentence_start = true;
    for (std::size_t i = 0; i < words.size();) {
        std::size_t j = i;
        while (j < words.size() && !std::isspace(static_cast<unsigned char>(words[j]))) ++j;
        const Word w = split(words.substr(i, j - i));
        out.append(words.substr(i, j - i));
        std::size_t k = j;
        while (k < words.size() && std::isspace(static_cast<unsigned char>(words[k]))) ++k;
        // The letter A standing for a name is read as the article when a word follows it; a pause
        // after it makes it the letter.
        if (w.core == "A" && w.after.empty() && !sentence_start && k < words.size()) out.push_back(',');
        if (!w.core.empty()) sentence_start = ends_sentence(w.after);
        out.append(words.substr(j, k - j));
        i = k;
    }
    return out;
}

namespace {

bool has_letter(std::string_view s) {
    for (char c : s)
        if (is_letter(c)) return true;
    return false;
}

bool inside(const engine::GameObject* o, const engine::GameObject& panel) {
    for (; o; o = o->parent())
        if (o == &panel) return true;
    return false;
}

// The sentence a text on a panel makes: its plain words, ending with a full stop when it has none.
std::string as_sentence(std::string_view shown) {
    std::string s = spoken_words(shown);
    if (!s.empty() && !ends_sentence(std::string(1, s.back()))) s += '.';
    return s;
}

}  // namespace

std::string panel_words(engine::World& world, const engine::GameObject& panel) {
    std::vector<std::string> texts, buttons;
    for (const engine::ScreenNode& n : world.service<engine::ScreenTree>().nodes()) {
        const engine::GameObject* o = n.object.get();
        if (!o || !inside(o, panel) || !has_letter(n.label) || split(n.label).core.size() < 2) continue;
        if (n.role == engine::ScreenRole::Button) {
            buttons.push_back(spoken_words(n.label));
        } else if (n.role == engine::ScreenRole::Text) {
            // A button's own label is said with the button.
            bool in_button = false;
            for (const engine::GameObject* p = o->parent(); p && !in_button && p != &panel; p = p->parent())
                in_button = p->get_component<engine::Button>() != nullptr;
            if (!in_button) texts.push_back(as_sentence(n.label));
        }
    }
    std::string out;
    for (const std::string& t : texts) {
        if (!out.empty()) out += ' ';
        out += t;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        std::string b = buttons[i];
        if (i > 0) b[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(b[0])));
        out += i == 0 ? (out.empty() ? "" : " ") : (i + 1 == buttons.size() ? " or " : ", ");
        out += b;
    }
    if (!buttons.empty()) out += '.';
    return out;
}

Voice::Voice(engine::World& world) : world_(world), mixer_(world.service<engine::AudioMixer>()) {
    slot_ = mixer_.register_source();
    on_ = saved_voice_on(world_.service<engine::PreferencesStore>());
    hook_ = world_.add_phase_hook(engine::FramePhase::Animation, [this] {
        take_turns();
        follow_sound();
    });
}

Voice::~Voice() {
    world_.remove_phase_hook(hook_);
    mixer_.release_source(slot_);
}

void Voice::follow_sound() {
    if (voice_ && !mixer_.voice_playing(voice_)) voice_ = 0;
    if (!voice_) {
        duck_music(false);
        return;
    }
    float volume = 1.0f;
    bool mute = false;
    if (engine::GameObject* o = world_.find("SoundManager"))
        if (auto* s = o->get_component<engine::AudioSource>()) {
            volume = s->volume();
            mute = s->mute();
        }
    mixer_.set_source_state(slot_, volume, mute, false);
    duck_music(!mute && volume > 0.0f);
}

void Voice::duck_music(bool duck) {
    engine::GameObject* o = world_.find("MusicManager");
    engine::AudioSource* music = o ? o->get_component<engine::AudioSource>() : nullptr;
    if (duck == ducked_ && music == ducked_music_.get()) return;
    // A music source that left while ducked goes with its slot; a new one starts at full gain.
    if (music) music->set_duck(duck ? kMusicDuckGain : 1.0f, kMusicDuckSeconds);
    ducked_ = duck;
    ducked_music_ = engine::Ref<engine::AudioSource>(music);
}

void Voice::say_shown(std::string_view shown) { say(spoken_words(shown), shown); }

void Voice::say(std::string_view words, std::string_view shown) {
    if (!on_ || words.empty()) return;
    waiting_.clear();
    Sentence s{std::string(words), std::string(shown)};
    if (busy_briefly()) {
        waiting_.push_back(std::move(s));
        return;
    }
    start(s, false);
}

void Voice::say_after(std::string_view words) {
    if (!on_ || words.empty()) return;
    if (waiting_.empty() && !busy()) {
        start({std::string(words), {}}, false);
        return;
    }
    if (waiting_.size() < kMostWaiting) waiting_.push_back({std::string(words), {}});
}

void Voice::say_briefly(std::string_view words) {
    if (!on_ || words.empty()) return;
    waiting_.clear();
    start({std::string(words), {}}, true);
}

bool Voice::busy() const { return world_.time().real_time < ends_at_; }

void Voice::take_turns() {
    if (waiting_.empty() || busy()) return;
    Sentence next = std::move(waiting_.front());
    waiting_.pop_front();
    start(next, false);
}

void Voice::start(const Sentence& sentence, bool brief) {
    TranscriptFields fields{{"text", sentence.words}};
    if (!sentence.shown.empty() && sentence.shown != sentence.words) fields.emplace_back("shown", sentence.shown);
    record(world_, "speak", std::move(fields));
    if (voice_) mixer_.stop_voice(voice_);
    engine::ClipPtr clip = engine::Speech::shared().clip(pronounced(sentence.words));
    voice_ = mixer_.start_voice(slot_, clip, 1.0f, false, false);
    follow_sound();
    const engine::Time& t = world_.time();
    mixer_.record({.time = t.time, .frame = t.frame_count, .clip = clip->name(), .source = "Voice"});
    // The clip's length waits the millisecond or so the speech thread takes to make it. Without a
    // voice library the clip is silent, and the turn lasts as long as the words would.
    const double length =
        clip->frames() > 0 ? clip->length() : kSilentSecondsPerLetter * static_cast<double>(sentence.words.size());
    ends_at_ = t.real_time + length;
    brief_ = brief;
}

void Voice::stop() {
    if (voice_) mixer_.stop_voice(voice_);
    voice_ = 0;
    waiting_.clear();
    ends_at_ = 0.0;
}

// Asks the mixer too, because voice_ keeps its id after the clip ends until follow_sound next
// runs.
bool Voice::speaking() const { return voice_ && mixer_.voice_playing(voice_); }

void Voice::set_on(bool on) {
    on_ = on;
    world_.service<engine::PreferencesStore>().set_int(keys::VoiceOn, on ? 1 : 0);
    if (!on) stop();
}

void SpeakOnShow::on_enable() { start_sequence(say_at_end_of_frame()); }

engine::Sequence SpeakOnShow::say_at_end_of_frame() {
    co_await engine::end_of_frame();
    // At once, over a praise still being said: the child's eyes are on the new panel, and the run
    // may end with this frame (a level's last).
    world().service<Voice>().say_briefly(panel_words(world(), game_object()));
}

void say(engine::World& world, std::string_view words, std::string_view shown) {
    world.service<Voice>().say(words, shown);
}

void say_shown(engine::World& world, std::string_view shown) { world.service<Voice>().say_shown(shown); }

void say_panel(engine::World& world, const engine::GameObject& panel) {
    world.service<Voice>().say(panel_words(world, panel));
}

}  // namespace game
