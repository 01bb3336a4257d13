// The memory cards, played as a child plays them: every card is turned by a tap fed through
// engine::Input, and what the child sees is read from the screen tree.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "game/core/day_ids.h"
#include "game/minigames/memory/card_flip.h"
#include "game/minigames/memory/card_script.h"
#include "game/minigames/memory/confetti_pieces.h"
#include "game/minigames/memory/matching_game_manager.h"
#include "game/minigames/memory/memory_panels.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

using engine::GameObject;
using engine::ScreenNode;
using engine::ScreenRole;

// The lesson's panel in a classroom, at the top of the scene as the dispatch places it.
struct MemoryGame : test::Classroom {
    // Tests as false once the object is destroyed, which is how the last tests see the panel go.
    engine::Ref<GameObject> panel;
    // Stays null when the lesson is not in the catalogue, so each test asserts it before use. It
    // belongs to the panel and must not be used once the panel is destroyed.
    game::MatchingGameManager* manager = nullptr;

    // Seeds the world's random before the panel is created, so that a run with the same seed can
    // be repeated.
    explicit MemoryGame(unsigned long long seed = 1) {
        // flip_sounds() counts only one-shots whose source is SoundManager, so that object needs
        // an audio source.
        w->find("SoundManager")->add_component<engine::AudioSource>();
        w->random().seed(seed);
        const engine::Prefab* lesson = game::activities().panel(game::lesson::MemoryCards);
        EXPECT_NE(lesson, nullptr) << "lesson 11 is not in the catalogue";
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence an EXPECT and a plain return that leaves manager null.
        if (!lesson) return;
        panel = engine::Ref<GameObject>(
            w->instantiate(*lesson, pospanel->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
        manager = panel->child(0)->get_component<game::MatchingGameManager>();
        w.frame();
    }

    // Invalidates the tree on every call, so a test reads the state as it is now and not as it was
    // before a tap. Take fresh nodes from cards() after each change instead of keeping old ones.
    engine::ScreenTree& screen() {
        w->service<engine::ScreenTree>().invalidate();
        return w->service<engine::ScreenTree>();
    }
    // The cards on screen, in the layout's button order (the tree lists them in draw order).
    std::vector<const ScreenNode*> cards() { return screen().all(ScreenRole::Card, "card"); }
    // The index is the place in cardButtons and is not range checked. It names the same card as
    // the same index in cards(), which the layout test verifies.
    game::CardScript* card(int i) const {
        return manager->cardButtons[static_cast<std::size_t>(i)]->game_object().get_component<game::CardScript>();
    }
    int pair_of(int i) const { return card(i)->cardNo; }

    // A finger on the card, then time for the turn to end.
    void tap_card(int i) {
        // The assertion returns from this helper only, so after a bad index the calling test goes
        // on without the tap. The card is tapped whatever side it shows, which lets a test tap one
        // that should ignore it.
        const auto all = cards();
        ASSERT_LT(static_cast<std::size_t>(i), all.size());
        input_tap(all[static_cast<std::size_t>(i)]->center());
        // The extra tenth of a second lets the turn finish, so the next tap meets cards at rest.
        w.seconds(game::kFlipSeconds + 0.1);
    }
    // Runs only two frames, so the turn is still under way on return. Use it instead of tap_card()
    // when the moments right after the tap matter.
    void input_tap(glm::vec2 at) {
        w->service<engine::Input>().tap(at);
        w.frames(2);
    }
    // The cards of the three pairs, as {first, second} in button order.
    std::map<int, std::pair<int, int>> pairs() const {
        // Card numbers 2, 1, 2, 3, 1, 3 in button order give 1: {1, 4}, 2: {0, 2} and 3: {3, 5}. A
        // card without a partner would keep -1 as its second place.
        std::map<int, std::pair<int, int>> out;
        for (int i = 0; i < static_cast<int>(manager->cardButtons.size()); ++i) {
            auto [it, fresh] = out.try_emplace(pair_of(i), i, -1);
            if (!fresh) it->second.second = i;
        }
        return out;
    }
    // Expects no open card beforehand, otherwise the first tap would be compared with that one.
    void find_pair(int pair) {
        const auto [a, b] = pairs().at(pair);
        tap_card(a);
        tap_card(b);
    }

    int flip_sounds() {
        int n = 0;
        for (const auto& p : w->service<engine::AudioMixer>().played())
            n += p.clip == "flip" && p.one_shot && p.source == "SoundManager";
        return n;
    }
    int cue_count(const char* cue) const {
        const auto all = cues();
        return static_cast<int>(std::count(all.begin(), all.end(), cue));
    }
    // One letter per recorded move, in order. A tap that opens a first card adds none, so the taps
    // "A1 B1 B2" read "FT": B1 is wrong against A1, then B2 matches B1.
    std::string moves() const {
        std::string out;
        for (const auto* e : transcript.all("move")) {
            EXPECT_EQ(e->text("by"), "MatchingGameManager");
            EXPECT_EQ(e->text("action"), "flip");
            out += std::get<bool>(*e->field("ok")) ? "T" : "F";
        }
        return out;
    }
    // The card's first child holds its face and is active only while the card is face up.
    bool face_shown(int i) const { return card(i)->game_object().child(0)->active_self(); }
};

using test::inside;
using test::overlap;

TEST(MemoryCards, EveryLayoutLaysOutThreePairsOfBigCardsFaceDownOnTheBoard) {
    MemoryGame g;
    ASSERT_NE(g.manager, nullptr);
    // A copy, because the manager's own list is replaced by a single layout on each pass below.
    const auto layouts = g.manager->games;
    ASSERT_EQ(layouts.size(), game::card_layouts().size());
    ASSERT_GE(layouts.size(), 4u);
    const engine::Rect board = g.manager->game_object().get_component<engine::RectTransform>()->screen_rect();
    for (std::size_t l = 0; l < layouts.size(); ++l) {
        SCOPED_TRACE(game::card_layouts()[l].name);
        // A list of one layout always shows that one.
        for (auto& o : layouts) o->set_active(false);
        g.manager->games = {layouts[l]};
        // Drawing three times also shows that a repeated draw does not pile up buttons: there must
        // still be six afterwards.
        for (int draw = 0; draw < 3; ++draw) {
            g.manager->GetGame();
            EXPECT_EQ(g.manager->gameIndex, 0);
        }
        g.w.frame();
        for (std::size_t k = 0; k < layouts.size(); ++k) EXPECT_EQ(layouts[k]->active_self(), k == l);

        ASSERT_EQ(g.manager->cardButtons.size(), 6u);
        const auto nodes = g.cards();
        ASSERT_EQ(nodes.size(), 6u);
        std::map<int, std::set<std::string>> words_of_pair;
        std::map<int, int> count;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const ScreenNode& n = *nodes[static_cast<std::size_t>(i)];
            // Ties the tree's order to the button order. tap_card() depends on it, since it takes
            // the position from one and the index from the other.
            EXPECT_EQ(n.object.get(), &g.manager->cardButtons[static_cast<std::size_t>(i)]->game_object());
            EXPECT_EQ(g.card(i)->CardIndex(), i);
            EXPECT_GE(g.card(i)->CarNumber(), 1);
            ++count[g.card(i)->CarNumber()];
            words_of_pair[g.card(i)->CarNumber()].insert(g.card(i)->words);
            EXPECT_EQ(n.label, "") << "a face-down card shows nothing";
            EXPECT_FALSE(n.selected);
            EXPECT_TRUE(n.enabled);
            EXPECT_TRUE(n.reachable);
            EXPECT_GE(n.rect.size.x, 88.0f);
            EXPECT_GE(n.rect.size.y, 88.0f);
            EXPECT_TRUE(inside(n.rect, board));
            // Comparing only with earlier cards covers each of the 15 couples once.
            for (int j = 0; j < i; ++j) EXPECT_FALSE(overlap(n.rect, nodes[static_cast<std::size_t>(j)]->rect)) << j;
        }
        EXPECT_EQ(count, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}}));
        std::set<std::string> faces;
        // Each set holds the words of both cards of a pair, so size 1 means they agree. Collecting
        // one entry per pair then shows whether two pairs share a face.
        for (const auto& [pair, words] : words_of_pair) {
            EXPECT_EQ(words.size(), 1u) << "the two cards of pair " << pair << " show different things";
            faces.insert(*words.begin());
        }
        EXPECT_EQ(faces.size(), 3u) << "two pairs show the same thing";
    }
}

TEST(MemoryCards, EachShowingDrawsALayoutAndStartsOver) {
    MemoryGame g;
    ASSERT_NE(g.manager, nullptr);
    // Finds a pair first, so that the first new showing has progress to clear.
    g.find_pair(g.pair_of(0));
    ASSERT_EQ(g.manager->matched, 1);
    std::set<int> drawn;
    // Enough showings for every layout to come up: with four equally likely ones, a given layout
    // would be missed with a chance of 0.75 to the power 60, about 3 in 100 million.
    for (int showing = 0; showing < 60; ++showing) {
        g.manager->game_object().set_active(false);
        g.manager->game_object().set_active(true);
        EXPECT_EQ(g.manager->matched, 0);
        // Zero means that no card is open; real card numbers start at 1.
        EXPECT_EQ(g.manager->currentCardNo, 0);
        drawn.insert(g.manager->gameIndex);
        int shown = 0;
        for (auto& o : g.manager->games) shown += o->active_self();
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(drawn.size(), g.manager->games.size());
}

// One row of the rules table: the taps to make and the state they must leave. Card lists are
// separated by spaces, and an empty string is an empty list.
struct TapCase {
    const char* name;
    // Cards by pair and place: "A1" is the first card of pair A in button order, "A2" its partner.
    const char* taps;
    int matched;
    const char* face_up;  // the cards face up at the end
    const char* open;     // the open first card, "" for none
    const char* found;    // the cards of found pairs
    int flip_sounds;
    int wrong_cues;
    const char* moves;  // "T" a pair found, "F" a wrong pair
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class MemoryTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(MemoryTaps, TurnCardsByTheRules) {
    const TapCase& c = GetParam();
    MemoryGame g;
    ASSERT_NE(g.manager, nullptr);
    const auto pairs = g.pairs();
    // A and B: the pairs of the first two cards that are not partners.
    const int a = g.pair_of(0);
    // Zero serves as "not found yet", which works because card numbers start at 1. Numbers 2, 2,
    // 3, 1 and so on give a = 2 and b = 3.
    int b = 0;
    for (int i = 1; i < 6 && !b; ++i)
        if (g.pair_of(i) != a) b = g.pair_of(i);
    // Turns a token such as "B2" into a button index. Any letter but A counts as B and any digit
    // but 1 as the second card, so a typing slip in the table goes unnoticed.
    const auto index = [&](const std::string& token) {
        const auto& p = pairs.at(token[0] == 'A' ? a : b);
        return token[1] == '1' ? p.first : p.second;
    };
    const auto indices = [&](const char* tokens) {
        std::set<int> out;
        std::istringstream in(tokens);
        for (std::string t; in >> t;) out.insert(index(t));
        return out;
    };

    std::istringstream in(c.taps);
    for (std::string t; in >> t;) g.tap_card(index(t));

    EXPECT_EQ(g.manager->matched, c.matched);
    const std::set<int> up = indices(c.face_up), found = indices(c.found);
    const auto nodes = g.cards();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const ScreenNode& n = *nodes[static_cast<std::size_t>(i)];
        const bool is_up = up.count(i) > 0;
        EXPECT_EQ(n.selected, is_up);
        EXPECT_EQ(n.label, is_up ? g.card(i)->words : "");
        EXPECT_EQ(g.face_shown(i), is_up);
        // The mark goes only when the pair is found; a card that is merely open keeps it.
        EXPECT_EQ(g.card(i)->mark->enabled, found.count(i) == 0);
        // Only a face-down card takes a tap, and the screen says so.
        EXPECT_EQ(g.manager->cardButtons[static_cast<std::size_t>(i)]->is_interactable(), !is_up);
        EXPECT_EQ(n.enabled, !is_up);
        EXPECT_EQ(g.card(i)->game_object().get_component<engine::Animator>()->get_bool("ToggleOpen"), is_up);
    }
    const std::set<int> open = indices(c.open);
    // At most one card is open, so the first entry of the set is the whole answer. The index is
    // compared only when there is one.
    EXPECT_EQ(g.manager->currentCardNo, open.empty() ? 0 : g.pair_of(*open.begin()));
    if (!open.empty()) {
        EXPECT_EQ(g.manager->currentCardIndex, *open.begin());
    }
    EXPECT_EQ(g.flip_sounds(), c.flip_sounds);
    EXPECT_EQ(g.cue_count("incorrect_fun"), c.wrong_cues);
    EXPECT_EQ(g.cue_count("winningSOUND_fun"), 0);
    EXPECT_EQ(g.moves(), c.moves);
    // No case finds more than one pair, so the lesson must never be reported as completed here.
    EXPECT_EQ(g.completions_by("MatchingGameManager"), 0u);
}

// A wrong second tap plays the wrong cue instead of the flip sound and leaves its card open. In
// "A1 B1 A1" only the first tap flips with a sound; B1 is wrong against A1, then A1 is wrong
// against B1, giving two cues and "FF". The case names become test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Memory, MemoryTaps,
    ::testing::Values(
        TapCase{"a_first_tap_opens_the_card_with_the_flip_sound", "A1", 0, "A1", "A1", "", 1, 0, ""},
        TapCase{"the_open_card_cannot_be_tapped_as_its_own_pair", "A1 A1", 0, "A1", "A1", "", 1, 0, ""},
        TapCase{"a_matching_second_tap_keeps_both_up_and_found", "A1 A2", 1, "A1 A2", "", "A1 A2", 2, 0, "T"},
        TapCase{"a_wrong_second_tap_turns_the_first_down_and_keeps_itself_up", "A1 B1", 0, "B1", "B1", "", 1, 1,
                "F"},
        TapCase{"after_a_wrong_pair_the_next_tap_is_compared_with_the_later_card", "A1 B1 B2", 1, "B1 B2", "",
                "B1 B2", 2, 1, "FT"},
        TapCase{"after_a_wrong_pair_the_earlier_card_can_be_turned_again", "A1 B1 A1", 0, "A1", "A1", "", 1, 2, "FF"},
        TapCase{"a_found_pair_takes_no_more_taps", "A1 A2 A1 A2 B1", 1, "A1 A2 B1", "B1", "A1 A2", 3, 0, "T"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryCards, AFlipTurnsTheCardEdgeOnAndSwapsTheFaceAtTheMiddle) {
    MemoryGame g;
    ASSERT_NE(g.manager, nullptr);
    // Both turns are watched on card 0, whichever card is tapped.
    GameObject& o = g.card(0)->game_object();
    struct Sample {
        float width;
        bool face;
    };
    // Taps one card and records card 0 over 30 frames, half a second at 60 frames a second. The
    // two frames run by input_tap() come before the first sample.
    const auto turn = [&](int tap) {
        g.input_tap(g.cards()[static_cast<std::size_t>(tap)]->center());
        std::vector<Sample> samples;
        for (int f = 0; f < 30; ++f) {
            samples.push_back({o.transform().local_scale().x, g.face_shown(0)});
            g.w.frame();
        }
        return samples;
    };
    const auto check = [](const std::vector<Sample>& s, bool face_before) {
        // The narrowest sample marks the middle of the turn.
        const auto edge = std::min_element(s.begin(), s.end(), [](auto& x, auto& y) { return x.width < y.width; });
        EXPECT_LT(edge->width, 0.1f) << "the card never turns edge-on";
        for (auto it = s.begin(); it != s.end(); ++it) {
            // One sample on each side of the middle is left unchecked, as the swap may fall a
            // frame early or late. With the edge at sample 9, samples 0 to 7 must show the old
            // face and 11 to 29 the new one.
            if (it < edge - 1) {
                EXPECT_EQ(it->face, face_before) << "the face changed before the middle of the turn";
            }
            if (it > edge + 1) {
                EXPECT_EQ(it->face, !face_before) << "the face did not change at the middle";
            }
        }
        EXPECT_FLOAT_EQ(s.back().width, 1.0f);
        // The turn takes its time: the middle is half a flip in.
        const float middle = static_cast<float>(edge - s.begin()) / 60.0f;
        // The three frames of tolerance, 0.05 seconds, also absorb the two that pass before
        // sampling starts.
        EXPECT_NEAR(middle, 0.5f * game::kFlipSeconds, 3.0f / 60.0f);
    };
    {
        SCOPED_TRACE("face up");
        check(turn(0), false);
    }
    // Ends at index 2 at the latest, since card 0 has a single partner.
    int other = 1;
    while (g.pair_of(other) == g.pair_of(0)) ++other;
    {
        SCOPED_TRACE("face down after a wrong pair");
        // Card 0 is open by now, so tapping a card of another pair makes a wrong pair and turns
        // card 0 back down.
        check(turn(other), true);
    }
}

TEST(MemoryCards, TheThirdPairAndNoOtherEndsTheGameWithConfettiAndHandsBackTwoSecondsLater) {
    MemoryGame g;
    ASSERT_NE(g.manager, nullptr);
    engine::ParticleSystem* confetti = g.manager->confetti.get();
    ASSERT_NE(confetti, nullptr);
    auto* pieces = confetti->game_object().get_component<game::ConfettiPieces>();
    ASSERT_NE(pieces, nullptr);
    const auto pieces_shown = [&] {
        int n = 0;
        for (auto& p : pieces->pieces) n += p->game_object().active_in_hierarchy();
        return n;
    };
    const auto pairs = g.pairs();
    auto pair = pairs.begin();
    // Leaves the iterator on the third pair, which is then played by hand below.
    for (int found = 1; found <= 2; ++found, ++pair) {
        g.find_pair(pair->first);
        EXPECT_FALSE(confetti->is_playing());
        EXPECT_EQ(pieces_shown(), 0);
        EXPECT_EQ(g.cue_count("winningSOUND_fun"), 0);
    }
    g.tap_card(pair->second.first);
    // tap_card() would use up part of the two-second wait that is measured below, so the last tap
    // runs only two frames.
    g.input_tap(g.cards()[static_cast<std::size_t>(pair->second.second)]->center());
    EXPECT_EQ(g.manager->matched, 3);
    EXPECT_EQ(g.moves(), "TTT");
    EXPECT_EQ(g.cue_count("winningSOUND_fun"), 1);
    EXPECT_TRUE(confetti->is_playing());
    g.w.frame();
    // The confetti shows over the board while it falls.
    EXPECT_EQ(pieces_shown(), static_cast<int>(confetti->particles().size()));
    EXPECT_GT(pieces_shown(), 20);
    const engine::Rect screen{{0.0f, 0.0f}, {1280.0f, 720.0f}};
    int on_screen = 0;
    for (auto& p : pieces->pieces)
        if (p->game_object().active_in_hierarchy())
            on_screen += inside(p->game_object().get_component<engine::RectTransform>()->screen_rect(), screen);
    EXPECT_GT(on_screen, 20);

    // With the three frames since the last tap, this stands at about 1.85 seconds, just short of
    // the hand-back. The next 0.3 brings it to about 2.15, just past it.
    g.w.seconds(1.8);
    EXPECT_EQ(g.completions_by("MatchingGameManager"), 0u);
    EXPECT_TRUE(g.panel);
    g.w.seconds(0.3);
    EXPECT_EQ(g.completions_by("MatchingGameManager"), 1u);
    // Gives the destruction one more frame to take effect before the reference is tested.
    g.w.frame();
    EXPECT_FALSE(g.panel) << "the panel is not destroyed";
    EXPECT_EQ(g.cue_count("winningSOUND_fun"), 1);
}

TEST(MemoryCards, ThePauseHoldsTheWaitBeforeTheHandBack) {
    MemoryGame g;
    ASSERT_NE(g.manager, nullptr);
    // The last find_pair() also waits out the flip, so part of the two seconds has already run
    // when the pause starts.
    for (const auto& [pair, cards] : g.pairs()) g.find_pair(pair);
    ASSERT_EQ(g.manager->matched, 3);
    g->time().time_scale = 0.0f;
    // Far longer than the wait itself, so a timer that ignored the time scale would hand back
    // here.
    g.w.seconds(5.0);
    EXPECT_EQ(g.completions_by("MatchingGameManager"), 0u);
    EXPECT_TRUE(g.panel);
    g->time().time_scale = 1.0f;
    // A full two seconds is enough because the wait resumes where it was held.
    g.w.seconds(2.0);
    EXPECT_EQ(g.completions_by("MatchingGameManager"), 1u);
}

}  // namespace
