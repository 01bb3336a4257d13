/*
 * Checks the parental gate first as a bare GateChallenge, fed fixed or seeded digits, and then
 * inside a running game. The game tests load the start-up scene, press something that leads out of
 * the game, answer the gate and read the outcome from the transcript. The fixture records opened
 * addresses in the same transcript as the gate's own events, so one ordered list shows whether an
 * address came after a pass. The parameterised test runs each way out against each kind of answer.
 * The last tests cover asking twice, cancelling, and a scene change under an open gate.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_tree.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/cross_promo.h"
#include "game/ads/parental_gate.h"
#include "game/ads/pop_up_manager.h"
#include "game/ads/rating.h"
#include "game/core/transcript.h"
#include "game/menu/main_menu.h"
#include "game/start/scene_list.h"
#include "tests/game/ads/gate_helpers.h"
#include "tests/support/test_world.h"

namespace {

using game::GateChallenge;
using Outcome = GateChallenge::Outcome;

// A challenge settles at the first tap that decides it. For 4, 9, 2 the taps {4, 2} fail on the
// second tap, because 2 is compared with 9 and not with the digits still to come.
TEST(GateChallenge, PassesOnlyOnTheNamedDigitsInOrder) {
    struct Case {
        std::vector<int> taps;
        Outcome outcome;
    };
    const Case cases[] = {
        {{4}, Outcome::Pending},         {{4, 9}, Outcome::Pending},  {{4, 9, 2}, Outcome::Passed},
        {{9}, Outcome::Failed},          {{4, 2}, Outcome::Failed},   {{4, 9, 9}, Outcome::Failed},
        {{2, 9, 4}, Outcome::Failed},    {{4, 9, 2, 5}, Outcome::Passed},  // taps after the outcome change nothing
        {{1, 4, 9, 2}, Outcome::Failed},  // a wrong first tap is not forgiven
    };
    for (const Case& c : cases) {
        // Each row needs its own challenge, since a settled outcome stays. The last tap's return
        // value and the stored outcome are both compared, so the two cannot drift apart.
        GateChallenge challenge({4, 9, 2});
        Outcome last = Outcome::Pending;
        for (int d : c.taps) last = challenge.tap(d);
        EXPECT_EQ(last, c.outcome) << ::testing::PrintToString(c.taps);
        EXPECT_EQ(challenge.outcome(), c.outcome);
    }
    EXPECT_EQ(GateChallenge({4, 9, 2}).words(), "four, nine, two");
    EXPECT_EQ(GateChallenge({0, 7, 1}).words(), "zero, seven, one");
}

// Three different digits in order give 10 * 9 * 8 = 720 challenges. 500 even draws should hit
// about 360 of them, which leaves room above the limit of 300.
TEST(GateChallenge, DrawsThreeDifferentDigitsThatRepeatWithTheSeed) {
    engine::Random a(7), b(7);
    std::set<std::array<int, 3>> seen;
    for (int k = 0; k < 500; ++k) {
        const GateChallenge one = GateChallenge::draw(a);
        // The second generator draws here, once a round like the first. A further draw from either
        // one would put the two sequences out of step.
        EXPECT_EQ(one.digits(), GateChallenge::draw(b).digits()) << "the same seed draws the same challenges";
        const auto& d = one.digits();
        for (int x : d) ASSERT_TRUE(x >= 0 && x <= 9);
        EXPECT_TRUE(d[0] != d[1] && d[1] != d[2] && d[0] != d[2]) << d[0] << d[1] << d[2];
        seen.insert(d);
    }
    EXPECT_GT(seen.size(), 300u) << "a new challenge each time, not a handful of fixed ones";
}

// A child tapping the keypad at random: on 10 000 gates, each tapped until it passes or fails, about
// one in a thousand passes; the gate promises at most one in a hundred.
TEST(GateChallenge, RandomTapsAlmostNeverPass) {
    // The digits and the taps come from separate generators, so the guesses do not depend on the
    // draws. A gate is settled after three taps at most: a wrong one fails it and a third right
    // one passes it.
    engine::Random gates(11), child(12);
    int passed = 0;
    for (int k = 0; k < 10000; ++k) {
        GateChallenge challenge = GateChallenge::draw(gates);
        while (challenge.outcome() == Outcome::Pending) challenge.tap(child.range(0, 10));
        if (challenge.outcome() == Outcome::Passed) ++passed;
    }
    // The first limit is the promise, 1% of 10 000. The second is tighter, to catch a gate that
    // has become easier to guess while still keeping the promise. The fixed seeds give the same
    // count on every run.
    EXPECT_LE(passed, 100);
    EXPECT_LE(passed, 30) << "expected about 10";
}

// The game from the start-up scene, with the menu behind it, as the buttons that leave the game
// meet it.
struct Gate : ::testing::Test {
    // Declared first because the references below are initialised from it, and members are
    // initialised in the order of their declaration.
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    engine::Platform& platform = w->service<engine::Platform>();

    // The listener is in place before a scene loads, so no opened address is missed. The platform
    // is also set before the scenes are built; the rating case below expects a Play Store address.
    void SetUp() override {
        platform.add_url_listener([this](const std::string& a) { transcript.record("url", {{"address", a}}); });
        platform.set_platform(engine::PlatformKind::Android);
        // The order of these two calls sets the scene numbers: StartUp is 0 and MainMenu is 1, as
        // load(0) and load(1) rely on.
        w->scenes().add("StartUp", game::build_start_up_scene);
        w->scenes().add("MainMenu", game::build_menu_scene);
        w->scenes().load(0);
        w.frames(2);
    }

    // The preference has to be written before the scene loads, because the menu picks its first
    // panel from it. ASSERT_TRUE needs a function that returns void, hence no result here.
    void open_menu() {
        w->service<engine::PreferencesStore>().set_int("start", 1);  // the main panel at once
        w->scenes().load(1);
        w.frames(3);
        ASSERT_TRUE(game::MainMENU::instance && game::MainMENU::instance->BGMENU->active_self());
    }

    engine::GameObject& object(const char* name) {
        engine::GameObject* o = w->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // The gate and url events, in order: "pass", "fail", or the opened address.
    std::vector<std::string> trail() const {
        // Events of other kinds are skipped, so tests can compare the whole list: {"pass",
        // address} means one passed gate, then one opened address, and nothing else of either
        // kind.
        std::vector<std::string> out;
        for (const auto& e : transcript.events()) {
            if (e.event == "gate") out.push_back(std::get<bool>(*e.field("passed")) ? "pass" : "fail");
            if (e.event == "url") out.push_back(e.text("address"));
        }
        return out;
    }
};

// One way out of the game, starting from the loaded start-up scene.
struct Leaving {
    const char* name;
    std::function<void(Gate&)> press;  // leaves the gate open
    // A function and not a string, because the table of these is built before a test runs, while
    // page() needs the ad manager of a running scene.
    std::function<std::string()> address;
};

// The publisher's page of the ad manager's account.
std::string page(const std::array<std::string, 11>& table) {
    // The expected address follows the account selected in the scene, so the ad manager must exist
    // when this is called.
    return table[static_cast<std::size_t>(game::AdsInappManager::instance->selectStore)];
}

// GoogleTest finds this by argument-dependent lookup and prints the name in failures, where it
// would otherwise dump the struct's bytes.
void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

// The order matters: case_name uses these values as indexes into its list of names.
enum class Answer { Right, WrongKey, Cancel, Back };

class GateBeforeLeaving : public Gate, public ::testing::WithParamInterface<std::tuple<Leaving, Answer>> {
protected:
    void answer(Answer a) {
        game::ParentalGate& gate = game::ParentalGate::of(w.world());
        // A copy, so the taps follow the digits the gate was showing when the answer began.
        const auto digits = gate.challenge().digits();
        switch (a) {
            case Answer::Right:
                for (int d : digits) ASSERT_TRUE(test::tap_gate_key(w, d)) << d;
                break;
            case Answer::WrongKey:
                ASSERT_TRUE(test::tap_gate_key(w, digits[0]));
                ASSERT_TRUE(test::tap_gate_key(w, digits[0]));  // never the second digit: they differ
                EXPECT_TRUE(gate.is_open()) << "a moment of \"Ask a grown-up!\" first";
                EXPECT_TRUE(w->service<engine::ScreenTree>().shows_text("Ask a grown-up!"));
                // A wrong key leaves the gate open while the message shows. The wait outlasts it,
                // so the caller can expect a closed gate after every kind of answer.
                w.seconds(1.5);
                break;
            case Answer::Cancel: test::tap_object(w, object("Cancel")); break;
            case Answer::Back:
                w->service<engine::Input>().feed_back();
                w.frames(3);
                break;
        }
    }
};

// The address list is checked while the gate is still open, so a button that opens its address
// first and asks afterwards fails here, whatever the answer.
TEST_P(GateBeforeLeaving, OpensTheAddressOnlyAfterAPassedGate) {
    const auto& [leaving, a] = GetParam();
    leaving.press(*this);
    ASSERT_TRUE(test::gate_open(w.world())) << "pressing the button shows the gate";
    EXPECT_TRUE(platform.opened_urls().empty());
    w.frame();
    EXPECT_NE(w->service<engine::ScreenTree>().first(engine::ScreenRole::Panel, "parental gate"), nullptr);

    answer(a);
    EXPECT_FALSE(test::gate_open(w.world()));
    // Both lists are compared whole. A right answer must give the pass before the address, and the
    // three other answers must give a single fail with no address.
    if (a == Answer::Right)
        EXPECT_EQ(trail(), (std::vector<std::string>{"pass", leaving.address()}));
    else
        EXPECT_EQ(trail(), (std::vector<std::string>{"fail"}));
    // The canvas is looked up and not required, so this check applies only where the popup exists.
    if (auto* popup = w->find("PopupCanvas")) {
        EXPECT_FALSE(popup->get_component<game::PopUpManager>()->popUpCanvas->active_self())
            << "the back key stayed with the gate";
    }
}

// The consent link is on the start-up scene, so its case presses it without opening the menu. The
// other cases go through the menu first.
const Leaving leavings[] = {
    {"more_games", [](Gate& g) { g.open_menu(); test::tap_object(g.w, g.object("MoreGamesButton")); },
     [] { return page(game::AdsInappManager::more_games_addresses); }},
    {"privacy", [](Gate& g) { g.open_menu(); test::tap_object(g.w, g.object("PrivacyButton")); },
     [] { return page(game::AdsInappManager::privacy_policy_addresses); }},
    {"consent_privacy_link", [](Gate& g) { test::tap_object(g.w, g.object("PrivacyPolicyLink")); },
     [] { return std::string("https://schoolday.example/privacy-policy.html"); }},
    {"cross_promotion",
     [](Gate& g) {
         g.open_menu();
         // The link is set by hand and the click handler is called directly, so this case needs no
         // promotion to be on screen.
         ASSERT_TRUE(game::CrossPromo::i);
         game::CrossPromo::i->appPlayStoreLink = "https://play.google.com/store/apps/details?id=com.other.game";
         game::CrossPromo::i->OnClickListener();
     },
     [] { return std::string("https://play.google.com/store/apps/details?id=com.other.game"); }},
    {"star_panel_rate",
     [](Gate& g) {
         g.open_menu();
         test::tap_object(g.w, g.object("RateButton"));
         // Read only after the menu is open. Index 4 is the fifth star, and it is tapped before
         // the rate button.
         game::Rating& rating = *game::Rating::instance;
         test::tap_object(g.w, *rating.Stars[4]);
         test::tap_object(g.w, *rating.rateUsButton);
     },
     [] { return std::string("https://play.google.com/store/apps/details?id=com.schoolday.game"); }},
};

// GoogleTest wants unique names of letters, digits and underscores. The privacy case answered with
// Back becomes "privacy_back". A new Answer needs its name at the same position in the list.
std::string case_name(const ::testing::TestParamInfo<std::tuple<Leaving, Answer>>& info) {
    static const char* answers[] = {"right", "wrong_key", "cancel", "back"};
    return std::string(std::get<0>(info.param).name) + "_" + answers[static_cast<int>(std::get<1>(info.param))];
}

// Five ways out times four answers make 20 cases.
INSTANTIATE_TEST_SUITE_P(Buttons, GateBeforeLeaving,
                         ::testing::Combine(::testing::ValuesIn(leavings),
                                            ::testing::Values(Answer::Right, Answer::WrongKey, Answer::Cancel,
                                                              Answer::Back)),
                         case_name);

// Unlike the star panel's rate button, Yes in the rating popup only closes it. The empty trail
// rules out a gate that opened and closed as well as an opened address.
TEST_F(Gate, RatingRequestYesOpensNothingAndAsksNothing) {
    open_menu();
    auto* popup = object("PopupCanvas").get_component<game::PopUpManager>();
    popup->showRatingPopup();
    w.frames(2);
    test::tap_object(w, popup->rateYesButton->game_object());
    EXPECT_FALSE(popup->popUpCanvas->active_self());
    EXPECT_FALSE(test::gate_open(w.world()));
    EXPECT_TRUE(trail().empty());
}

TEST_F(Gate, KeepsTheFirstAskAndDrawsANewChallengeEachTime) {
    game::ParentalGate& gate = game::ParentalGate::of(w.world());
    std::vector<std::string> ran;
    gate.ask([&] { ran.push_back("first"); });
    // Copied, because the digits are compared again after later asks have drawn new ones.
    const auto first = gate.challenge().digits();
    gate.ask([&] { ran.push_back("second"); });
    EXPECT_EQ(gate.challenge().digits(), first) << "a second ask while open changes nothing";
    ASSERT_TRUE(test::answer_gate(w.world()));
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));

    // Two draws can coincide by chance, so the test asks for more than one distinct challenge
    // among the six and not for six.
    std::set<std::array<int, 3>> challenges{first};
    for (int k = 0; k < 5; ++k) {
        gate.ask([&] { ran.push_back("again"); });
        challenges.insert(gate.challenge().digits());
        // The gate must be closed before the next round, as an ask on an open gate is ignored and
        // would draw nothing.
        gate.Cancel();
    }
    EXPECT_GT(challenges.size(), 1u);
    EXPECT_EQ(ran.size(), 1u) << "a cancelled gate runs nothing";
}

TEST_F(Gate, StaysOverEveryScreenAndItsPopups) {
    open_menu();
    // There is nothing to run after a pass; the test only needs an open gate.
    game::ParentalGate::of(w.world()).ask({});
    w.frames(2);
    auto& tree = w->service<engine::ScreenTree>();
    tree.invalidate();
    EXPECT_EQ(tree.button_labelled("Play"), nullptr) << "the menu below takes no taps";
    EXPECT_NE(tree.button_labelled("Cancel"), nullptr);
    // One key for each digit from 0 to 9.
    EXPECT_EQ(tree.all(engine::ScreenRole::Button, "gate key").size(), 10u);
    const engine::ScreenNode* challenge = tree.first(engine::ScreenRole::Text, "gate challenge");
    ASSERT_NE(challenge, nullptr);
    // For the digits 4, 9, 2 the label would read "Ask a grown-up: tap four, nine, two".
    EXPECT_EQ(challenge->label, "Ask a grown-up: tap " + game::ParentalGate::of(w.world()).challenge().words());

    w->scenes().load(0);  // a scene change keeps the gate, and it still answers
    w.frames(3);
    EXPECT_TRUE(test::gate_open(w.world()));
    EXPECT_TRUE(test::tap_gate_key(w, game::ParentalGate::of(w.world()).challenge().digits()[0]));
}

}  // namespace
