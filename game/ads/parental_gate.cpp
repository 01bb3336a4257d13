/*
 * Asks for three digits, spelled out in words, before letting an action through. A per-world
 * holder keeps the gate, which is built on first use and then reused. Asking stores the caller's
 * two callbacks, draws a challenge and shows the panel; each key tap is checked against the
 * challenge. A pass or a cancel closes the gate at once, while a wrong key first shows a refusal
 * for a while. Closing is the one place where a stored callback runs.
 */
#include "game/ads/parental_gate.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reserved_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/core/back_key.h"
#include "game/core/transcript.h"
#include "game/core/ui_kit.h"

namespace game {
namespace {

namespace kit = ui_kit;

constexpr const char* challenge_opening = "Ask a grown-up: tap ";
constexpr const char* refusal_words = "Ask a grown-up!";

// The world's gate, the generator of its digits, and its layer of the back key: a back press that
// cancels the gate never reaches the menu's quit question or the school's pause. While the gate
// shakes its refusal the key is still its own.
struct GateHolder : engine::Service {
    engine::World& world;
    engine::Ref<ParentalGate> gate;
    // Kept here and not in the gate, so the digits can be seeded before any gate is built.
    engine::Random digits;
    int layer = 0;
    explicit GateHolder(engine::World& w) : world(w) {
        digits.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        // The layer is registered before the first gate exists, hence the tests of `gate` in both
        // callbacks. During a refusal is_open() still holds but Cancel() returns early, so the
        // press is taken and does nothing.
        layer = world.service<BackKey>().add(
            parental_gate_sort_order, [this] { return gate && gate->is_open(); },
            [this] {
                if (gate) gate->Cancel();
            });
    }
    ~GateHolder() override {
        // The callbacks capture this holder, so they must go before it does. The lookup is the
        // kind that may find nothing, as the service can be absent by now.
        if (auto* back = world.find_service<BackKey>()) back->remove(layer);
    }
};

engine::GameObject* add_object(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 size,
                               glm::vec2 position) {
    return &engine::create_ui_object(world, std::move(name), parent, size, position)->game_object();
}

void add_picture(engine::World& world, engine::GameObject* parent, const char* emoji, glm::vec2 size,
                 glm::vec2 position) {
    // The last argument keeps the picture from taking taps; the cross laid over the Cancel button
    // relies on that.
    engine::Image* image = kit::put_image(*add_object(world, "Picture", parent, size, position),
                                          engine::named_sprite(std::string("emoji:") + emoji), colour::white, false);
    image->preserve_aspect = true;
}

// The keypad: 1 to 5 on the top row, 6 to 9 and 0 below, as on a phone's number row.
constexpr glm::vec2 key_size{148.0f, 112.0f};
glm::vec2 key_position(int digit) {
    // Zero goes into the last slot. Digit 6 has slot 5, the first column of the second row, at
    // (-330, -100); digit 0 has slot 9, at (330, -100).
    const int slot = digit == 0 ? 9 : digit - 1;
    return {-330.0f + 165.0f * static_cast<float>(slot % 5), 30.0f - 130.0f * static_cast<float>(slot / 5)};
}
// Indexed by digit % 5, so the two keys of a column share a colour: 1 and 6 both take the second
// one. The table must keep five entries.
const glm::vec4 key_colours[] = {colour::sea, colour::grape, colour::berry, colour::screen_orange,
                                 colour::screen_grass};

ParentalGate* build(engine::World& world) {
    engine::GameObject* root = kit::create_screen_canvas(world, "ParentalGate", parental_gate_sort_order);
    world.dont_destroy_on_load(root);
    // The component sits on the root, which stays active; opening and closing switch only the
    // panel below it.
    auto* gate = root->add_component<ParentalGate>();

    engine::GameObject* panel = add_object(world, "GatePanel", root, {0.0f, 0.0f}, {0.0f, 0.0f});
    panel->get_component<engine::RectTransform>()->fill_parent();
    kit::put_image(*panel, kit::dim_sprite(), colour::white);  // takes taps: nothing below is pressed
    kit::mark(*panel, engine::ScreenRole::Panel, "parental gate");
    panel->add_component<engine::AdFreeScreen>();  // no ad over the grown-up's check

    engine::GameObject* frame = add_object(world, "Card", panel, {1040.0f, 640.0f}, {0.0f, 0.0f});
    kit::put_image(*frame, kit::rounded_sprite(260, 160, 22.0f), colour::sun, false);
    engine::GameObject* card = add_object(world, "Face", frame, {1012.0f, 612.0f}, {0.0f, 0.0f});
    kit::put_image(*card, kit::rounded_sprite(253, 153, 19.0f), colour::cream, false);

    add_picture(world, card, "🔒", {96.0f, 96.0f}, {-330.0f, 236.0f});
    kit::add_text(world, "Title", card, "For grown-ups", {560.0f, 80.0f}, {40.0f, 236.0f}, 56.0f, colour::ink);
    // The challenge and the refusal occupy the same place on the card, so just one of them may be
    // active at a time.
    engine::Text* challenge =
        kit::add_text(world, "Challenge", card, "", {960.0f, 70.0f}, {0.0f, 150.0f}, 44.0f, colour::grape);
    kit::mark(challenge->game_object(), engine::ScreenRole::Text, "gate challenge");
    engine::Text* refusal =
        kit::add_text(world, "Message", card, refusal_words, {960.0f, 70.0f}, {0.0f, 150.0f}, 52.0f, colour::no_red);
    refusal->game_object().set_active(false);

    for (int digit = 0; digit <= 9; ++digit) {
        engine::Button* key = kit::add_button(world, "Key" + std::to_string(digit), card, std::to_string(digit),
                                              key_size, key_position(digit), key_colours[digit % 5],
                                              [&world, digit] { ParentalGate::of(world).press(digit); }, 64.0f);
        kit::mark(key->game_object(), engine::ScreenRole::Button, "gate key");
    }

    engine::Button* cancel = kit::add_button(world, "Cancel", card, "Cancel", {340.0f, 100.0f}, {0.0f, -240.0f},
                                             colour::no_red, [&world] { ParentalGate::of(world).Cancel(); }, 48.0f);
    // Moves the word to the right to make room for the cross on the left of the button.
    if (engine::GameObject* label = cancel->game_object().find_child("Label"))
        label->get_component<engine::RectTransform>()->set_anchored_position({36.0f, 0.0f});
    add_picture(world, &cancel->game_object(), "❌", {60.0f, 60.0f}, {-110.0f, 0.0f});

    gate->panel = engine::Ref<engine::GameObject>(panel);
    // `card` in the gate is the outer frame, not the local `card`: the face and everything on it
    // are its children, so the shake moves them all together.
    gate->card = engine::Ref<engine::RectTransform>(frame->get_component<engine::RectTransform>());
    gate->challengeText = engine::Ref<engine::Text>(challenge);
    gate->message = engine::Ref<engine::Text>(refusal);
    panel->set_active(false);
    return gate;
}

}  // namespace

const char* digit_word(int digit) {
    static constexpr const char* words[] = {"zero", "one", "two", "three", "four",
                                            "five", "six", "seven", "eight", "nine"};
    return digit >= 0 && digit <= 9 ? words[digit] : "";
}

GateChallenge GateChallenge::draw(engine::Random& random) {
    // Three different digits, each drawn from those not yet taken.
    std::vector<int> left{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<int, 3> digits{};
    for (int& d : digits) {
        // The index must stay below the size. Taking index 3 of the full list gives 3; the same
        // index next time gives 4, because 3 has been erased.
        const auto k = static_cast<std::size_t>(random.range(0, static_cast<int>(left.size())));
        d = left[k];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return GateChallenge(digits);
}

std::string GateChallenge::words() const {
    return std::string(digit_word(digits_[0])) + ", " + digit_word(digits_[1]) + ", " + digit_word(digits_[2]);
}

GateChallenge::Outcome GateChallenge::tap(int digit) {
    // A settled outcome is final. This also protects the lookup below, since after a pass tapped_
    // equals the number of digits and would index past the end.
    if (outcome_ != Outcome::Pending) return outcome_;
    // With 3, 0, 7 drawn, the taps 3, 0, 7 give Pending, Pending, Passed, while 3 then 7 fails on
    // the second tap without waiting for a third.
    if (digit != digits_[static_cast<std::size_t>(tapped_)]) return outcome_ = Outcome::Failed;
    if (++tapped_ == static_cast<int>(digits_.size())) outcome_ = Outcome::Passed;
    return outcome_;
}

ParentalGate& ParentalGate::of(engine::World& world) {
    auto& holder = world.service<GateHolder>();
    if (!holder.gate) holder.gate = engine::Ref<ParentalGate>(build(world));
    return *holder.gate;
}

// Unlike of(), creates neither the holder nor the gate, and gives null when there is none.
ParentalGate* ParentalGate::find(engine::World& world) {
    auto* holder = world.find_service<GateHolder>();
    return holder ? holder->gate.get() : nullptr;
}

// Affects later draws; a challenge already on screen keeps its digits.
void ParentalGate::seed_digits(engine::World& world, std::uint64_t seed) { world.service<GateHolder>().digits.seed(seed); }

bool ParentalGate::is_open() const { return panel && panel->active_self(); }

void ParentalGate::ask(std::function<void()> on_pass, std::function<void()> on_refused) {
    // A second request is refused at once and not queued, which leaves the callbacks and the
    // challenge of the first one untouched.
    if (is_open()) {
        engine::log_info("parental gate: already asking");
        if (on_refused) on_refused();
        return;
    }
    on_pass_ = std::move(on_pass);
    on_refused_ = std::move(on_refused);
    challenge_ = GateChallenge::draw(world().service<GateHolder>().digits);
    refusing_ = false;
    // Closing does not undo the text swap made by a refusal, so the challenge is brought back and
    // the message hidden here, before the panel appears.
    if (challengeText) {
        challengeText->text = challenge_opening + challenge_.words();
        challengeText->game_object().set_active(true);
    }
    if (message) message->game_object().set_active(false);
    if (card) card->set_anchored_position({0.0f, 0.0f});
    if (panel) panel->set_active(true);
}

void ParentalGate::press(int digit) {
    if (!is_open() || refusing_) return;
    switch (challenge_.tap(digit)) {
        case GateChallenge::Outcome::Passed: close(true, nullptr); break;
        case GateChallenge::Outcome::Failed: start_sequence(Refuse()); break;
        case GateChallenge::Outcome::Pending: break;
    }
}

void ParentalGate::Cancel() {
    if (!is_open() || refusing_) return;
    close(false, "cancel");
}

// The panel stays open during the wait, so the caller's refusal callback runs only after it. The
// wait and the shake both use real time and so stay in step.
engine::Sequence ParentalGate::Refuse() {
    refusing_ = true;
    refused_at_ = world().time().real_time;
    if (challengeText) challengeText->game_object().set_active(false);
    if (message) message->game_object().set_active(true);
    co_await engine::wait_real_seconds(refuse_seconds);
    close(false, "wrong key");
}

void ParentalGate::update() {
    if (!refusing_ || !card) return;
    // A head shake: three swings that die away.
    const double t = (world().time().real_time - refused_at_) / refuse_seconds;
    // Six pi over the whole time makes three full swings, and 1 - t shrinks them from 36 units: at
    // t = 1/12 the card is 33 to the right, at t = 1/4 it is 27 to the left. From t = 1 it rests
    // at the centre until the gate closes.
    const double swing = t < 1.0 ? std::sin(t * 6.0 * std::numbers::pi) * (1.0 - t) * 36.0 : 0.0;
    card->set_anchored_position({static_cast<float>(swing), 0.0f});
}

void ParentalGate::close(bool passed, const char* why) {
    refusing_ = false;
    if (card) card->set_anchored_position({0.0f, 0.0f});
    if (panel) panel->set_active(false);
    TranscriptFields fields{{"passed", passed}};
    if (why) fields.emplace_back("why", std::string(why));
    // Recorded before the callbacks run, so the gate's entry precedes anything they record.
    record(world(), "gate", std::move(fields));
    // Both callbacks are moved out before either is called. One of them may therefore call ask()
    // again: the panel is already closed, and the new callbacks are not overwritten. Each stored
    // callback runs at most once.
    std::function<void()> pass = std::exchange(on_pass_, nullptr);
    std::function<void()> refuse = std::exchange(on_refused_, nullptr);
    if (passed && pass) pass();
    if (!passed && refuse) refuse();
}

void open_behind_gate(engine::World& world, std::string address) {
    // An empty address goes straight to the platform without putting up the gate.
    if (address.empty()) {
        world.service<engine::Platform>().open_url(address);
        return;
    }
    // The lambda owns its copy of the address because the answer comes after this function has
    // returned. No refusal callback is given, so a cancel, a wrong key or a gate already open
    // simply drops the request.
    ParentalGate::of(world).ask(
        [&world, address = std::move(address)] { world.service<engine::Platform>().open_url(address); });
}

}  // namespace game
