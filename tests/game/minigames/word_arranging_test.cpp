// Word arranging, played as a child plays it: every drag is a press, a move over several frames and
// a release fed through engine::Input, and what is on screen is read from the screen tree.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/platform.h"
#include "engine/render/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "game/core/day_ids.h"
#include "game/minigames/words/draging_script.h"
#include "game/minigames/words/get_values.h"
#include "game/minigames/words/manager.h"
#include "game/minigames/words/slots.h"
#include "game/minigames/words/word_panels.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

using engine::GameObject;
using engine::ScreenNode;
using engine::ScreenRole;

// The lesson's panel in a classroom, opened as the dispatch opens it, and a finger or mouse on it.
struct WordGame {
    // Declared before panel, so it is destroyed after it: the reference is let go while the
    // classroom still exists.
    test::Classroom c;
    // A Ref and not a plain pointer, because the last test asks it whether the panel still exists
    // after the lesson has been handed back.
    engine::Ref<GameObject> panel;
    // Stays null when the catalogue has no such lesson, which is why each test asserts it before
    // doing anything else. It points into the panel, so it must not be read once the panel is
    // gone.
    game::MANAGER* manager = nullptr;
    bool touch = false;
    // Where the pointer was last fed. The next move starts from here and a release happens here,
    // so a test that presses somewhere must go through press() to keep it right.
    glm::vec2 pointer{0.0f};

    // GoogleTest's ASSERT macros cannot be used in a constructor, so a missing lesson is recorded
    // with EXPECT and the constructor returns early, leaving manager null for the test body to
    // stop on.
    WordGame() {
        const engine::Prefab* lesson = game::activities().panel(game::lesson::WordArranging);
        EXPECT_NE(lesson, nullptr) << "lesson 3 is not in the catalogue";
        if (!lesson) return;
        panel = engine::Ref<GameObject>(c.open(*lesson));
        c.w.frames(2);  // MANAGER shows the first exercise, whose get_values then counts its words
        manager = panel->find_child("MANAGER")->get_component<game::MANAGER>();
    }

    engine::Input& input() { return c->service<engine::Input>(); }
    // The tree is invalidated before each read, so a test that has just dragged a word or switched
    // a panel does not look at nodes from before the change.
    engine::ScreenTree& screen() {
        c->service<engine::ScreenTree>().invalidate();
        return c->service<engine::ScreenTree>();
    }
    int vibrations() { return c->service<engine::Platform>().vibration_count(); }

    GameObject* shown_panel() const { return manager->geometric_PANEL[static_cast<std::size_t>(manager->panel_on)].get(); }
    // Panels and sentences share one index: panel_on picks both the exercise in geometric_PANEL
    // and its entry in word_sentences(). The words come back by value and belong to the exercise
    // shown now, so they have to be fetched again when the next one comes up.
    std::vector<std::string> sentence() const {
        return game::words_of(game::word_sentences()[static_cast<std::size_t>(manager->panel_on)]);
    }

    // Returns the first node whose label matches exactly. A miss is a non-fatal failure and yields
    // a static empty node instead of null, so a caller that goes on to read a centre or a flag
    // still has something to read.
    const ScreenNode* node(ScreenRole role, const char* tag, const std::string& label) {
        for (const ScreenNode* n : screen().all(role, tag))
            if (n->label == label) return n;
        ADD_FAILURE() << "nothing on screen is a " << tag << " labelled " << label;
        static const ScreenNode none;
        return &none;
    }
    glm::vec2 piece(const std::string& word) { return node(ScreenRole::Piece, "piece", word)->center(); }
    glm::vec2 slot_at(const std::string& word) { return node(ScreenRole::Slot, "slot", word)->center(); }
    game::slots* slot(const std::string& word) {
        return node(ScreenRole::Slot, "slot", word)->object->get_component<game::slots>();
    }

    // The frame after the press lets the game handle it before a move is fed; without it the press
    // and the first drag step would arrive in the same frame.
    void press(glm::vec2 at) {
        pointer = at;
        input().feed_pointer_press(at, touch);
        c.w.frame();
    }
    // One drag step a frame, in `steps` equal steps.
    void move_to(glm::vec2 to, int steps = 6) {
        // Copied first, because pointer is overwritten on each step and the steps are measured
        // from where the move began.
        const glm::vec2 from = pointer;
        for (int i = 1; i <= steps; ++i) {
            // Going from x = 100 to x = 400 in 6 steps feeds 150, 200, 250, 300, 350 and 400; at i
            // == steps the factor is exactly 1, so the move ends on its goal.
            pointer = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            input().feed_pointer_move(pointer, touch);
            c.w.frame();
        }
    }
    // Lets go where the last press or move left the pointer, so a drop somewhere else needs a
    // move_to first.
    void release() {
        input().feed_pointer_release(pointer, touch);
        c.w.frame();
    }
    void drag(glm::vec2 from, glm::vec2 to) {
        press(from);
        move_to(to);
        release();
    }
    // Both positions are looked up before the press, so the slot is aimed at as it lay before the
    // drag began.
    void place(const std::string& word) { drag(piece(word), slot_at(word)); }

    // The verdicts of the drops so far, oldest first: a refused drop followed by an accepted one
    // reads {false, true}. On the way it checks that each recorded move is a drop reported by the
    // slots, so a move from another source fails the test that asked.
    std::vector<bool> moves() const {
        std::vector<bool> out;
        for (const auto* e : c.transcript.all("move")) {
            EXPECT_EQ(e->text("by"), "slots");
            EXPECT_EQ(e->text("action"), "drop");
            out.push_back(std::get<bool>(*e->field("ok")));
        }
        return out;
    }
    // Walks the events in order and keeps overwriting the match, so the newest one is left.
    // Without a cue each event of that kind matches; with no match the result is null, which the
    // tests use to show that something has not happened yet.
    const game::TranscriptEvent* last(const char* event, const char* cue = nullptr) const {
        const game::TranscriptEvent* found = nullptr;
        for (const auto* e : c.transcript.all(event))
            if (!cue || e->text("cue") == cue) found = e;
        return found;
    }
};

// Compares each axis to within 0.01, enough to absorb float rounding from the drag steps but not a
// word left visibly off its place.
void expect_at(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

using test::inside;
using test::overlap;

// Goes through the eight exercises by switching their panels directly, without playing them, and
// checks for each the words, their order and the layout.
TEST(WordArranging, EachExerciseShowsItsSentenceInSlotsAndItsWordsShuffledAsPiecesAChildCanHold) {
    WordGame g;
    ASSERT_NE(g.manager, nullptr);
    ASSERT_GE(g.manager->geometric_PANEL.size(), 8u);
    engine::FontLibrary& fonts = engine::FontLibrary::shared();
    const engine::Rect board = g.manager->game_object().get_component<engine::RectTransform>()->screen_rect();
    for (int i = 0; i < 8; ++i) {
        const std::vector<std::string> words = game::words_of(game::word_sentences()[static_cast<std::size_t>(i)]);
        SCOPED_TRACE(game::word_sentences()[static_cast<std::size_t>(i)].text);
        // The other panels are switched off first, since pieces and slots are looked up by label
        // over the whole screen and a second active exercise would mix its words in.
        for (auto& p : g.manager->geometric_PANEL) p->set_active(false);
        GameObject* exercise = g.manager->geometric_PANEL[static_cast<std::size_t>(i)].get();
        exercise->set_active(true);
        // The count checked next is made by get_values once its panel is active, so a frame has to
        // pass in between.
        g.c.w.frame();

        EXPECT_EQ(exercise->get_component<game::get_values>()->b, static_cast<int>(words.size()));
        // A repeated word would make node() ambiguous: pieces and slots are found by their label,
        // and only the first match would ever be returned.
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << "a word twice";

        // Takes the nodes by value, so sorting them here leaves the caller's list in its own
        // order.
        auto left_to_right = [](std::vector<const ScreenNode*> nodes) {
            std::sort(nodes.begin(), nodes.end(), [](auto* a, auto* b) { return a->center().x < b->center().x; });
            std::vector<std::string> labels;
            for (const ScreenNode* n : nodes) labels.push_back(n->label);
            return labels;
        };
        const auto slot_nodes = g.screen().all(ScreenRole::Slot, "slot");
        const auto piece_nodes = g.screen().all(ScreenRole::Piece, "piece");
        EXPECT_EQ(left_to_right(slot_nodes), words);
        std::vector<std::string> pieces = left_to_right(piece_nodes);
        EXPECT_NE(pieces, words) << "the pieces read as the sentence already";
        // Once the shuffled order has been checked, both lists are sorted so that they compare as
        // the same words regardless of order: none missing, none extra.
        std::sort(pieces.begin(), pieces.end());
        std::vector<std::string> sorted = words;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(pieces, sorted);

        // Each slot shows its word faintly until the word is placed.
        for (const std::string& w : words) {
            EXPECT_TRUE(g.slot(w)->trace->active_in_hierarchy()) << w;
            EXPECT_FALSE(g.node(ScreenRole::Slot, "slot", w)->selected) << w;
        }

        // Collects the rectangles of pieces and slots together, so the check below also catches a
        // piece that lies over a slot.
        std::vector<engine::Rect> taken;
        for (const ScreenNode* n : piece_nodes) {
            SCOPED_TRACE(n->label);
            EXPECT_GE(n->rect.size.x, 88.0f);
            EXPECT_GE(n->rect.size.y, 88.0f);
            EXPECT_TRUE(n->reachable);
            // Text can only be measured when a text font is loaded; without one the fit is not
            // checked and the rest of the layout still is.
            if (fonts.has_text_font()) {
                EXPECT_LE(engine::measure_text(fonts, n->label, 52.0f, engine::FontStyle::Bold).x + 24.0f, n->rect.size.x)
                    << "the word does not fit its piece";
            }
            // A slot at least as large as its piece means that a word centred in it does not stick
            // out.
            const engine::Rect slot = g.node(ScreenRole::Slot, "slot", n->label)->rect;
            EXPECT_GE(slot.size.x, n->rect.size.x);
            EXPECT_GE(slot.size.y, n->rect.size.y);
            taken.push_back(n->rect);
        }
        for (const ScreenNode* n : slot_nodes) taken.push_back(n->rect);
        // Compares each pair once by starting b after a. A sentence of five words gives ten
        // rectangles and so 45 pairs.
        for (std::size_t a = 0; a < taken.size(); ++a) {
            EXPECT_TRUE(inside(taken[a], board));
            for (std::size_t b = a + 1; b < taken.size(); ++b) EXPECT_FALSE(overlap(taken[a], taken[b]));
        }
    }
}

// Calls fun() over and over to look at the draw itself; the panels on screen play no part. Only
// the first two entries matter to a game, so those are the positions that must be able to hold
// each of the eight panels.
TEST(WordArranging, AGameDrawsFiveDifferentPanelsOfTheEightAndPlaysTheFirstTwo) {
    WordGame g;
    ASSERT_NE(g.manager, nullptr);
    std::set<int> firsts, seconds;
    // With an even draw, the chance that one given panel never comes first in 300 tries is
    // (7/8)^300, about 4 in 10^18, so a failure here points at the draw and not at bad luck.
    for (int draw = 0; draw < 300; ++draw) {
        g.manager->fun();
        const auto& a = g.manager->array;
        EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 5u);
        for (int i : a) EXPECT_TRUE(i >= 0 && i < 8) << i;
        firsts.insert(a[0]);
        seconds.insert(a[1]);
    }
    EXPECT_EQ(firsts.size(), 8u);
    EXPECT_EQ(seconds.size(), 8u);
}

// Where a word is released, and what the slots then do.
struct DropCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool fill_target_first;  // the target slot already holds its own word
    bool on_background;      // released on the board, away from every slot
    // Whether the slot gives a verdict. A judged drop is expected to leave a cue, a vibration, the
    // cross and a move in the transcript; an ignored one leaves none of them.
    bool judged;
};
// Found by GoogleTest through the argument's type; it makes a failing case print its name where
// the raw bytes of the struct would otherwise appear.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own: the test body builds a fresh WordGame for each case.
class WordDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(WordDrop, ARefusedOrIgnoredWordGoesBackToWhereItsDragBegan) {
    const DropCase& k = GetParam();
    WordGame g;
    ASSERT_NE(g.manager, nullptr);
    const std::vector<std::string> words = g.sentence();
    const std::string& word = words[0];
    const std::string& target = words[1];
    if (k.fill_target_first) g.place(target);
    // These baselines are taken after the target may have been filled, so the cue and the smaller
    // value that come from that accepted word are not put down to the drop under test.
    const int value = g.manager->value;
    const std::size_t sounds = g.c.cues().size();
    const int vibrations = g.vibrations();
    // Started after the fill for the same reason: an accepted drop logs a check line too, and the
    // ignored cases expect to find none.
    engine::LogCapture log;

    const glm::vec2 start = g.piece(word);
    // The board's top left corner holds nothing but the board.
    const engine::Rect board = g.manager->game_object().get_component<engine::RectTransform>()->screen_rect();
    // 80 in from both edges keeps the release on the board. A word taken over the edge is sent
    // back with a vibration, which this case must not see.
    g.drag(start, k.on_background ? board.min + glm::vec2(80.0f) : g.slot_at(target));

    expect_at(g.piece(word), start, "the word is back where it was");
    EXPECT_TRUE(g.node(ScreenRole::Piece, "piece", word)->reachable);
    EXPECT_EQ(g.manager->value, value);
    const std::vector<std::string> cues = g.c.cues();
    // Only the cues that came after the baseline, so the sound of a target filled beforehand is
    // left out.
    const std::vector<std::string> new_cues(cues.begin() + static_cast<long>(sounds), cues.end());
    if (k.judged) {
        EXPECT_EQ(new_cues, std::vector<std::string>{"incorrect_fun"});
        EXPECT_EQ(g.vibrations(), vibrations + 1);
        EXPECT_TRUE(log.contains("check 3"));
        EXPECT_EQ(g.moves().back(), false);
        EXPECT_TRUE(g.c.cross_shown());
        // 1.1 seconds is just past the one second the cross stays up.
        g.c.w.seconds(1.1);
        EXPECT_FALSE(g.c.cross_shown()) << "the cross shows for a second";
    } else {
        EXPECT_TRUE(new_cues.empty());
        EXPECT_EQ(g.vibrations(), vibrations);
        EXPECT_FALSE(log.contains("check"));
        EXPECT_FALSE(g.c.cross_shown());
    }
    // A filled target accounts for one move and a judged drop for one more: 0 + 1 for another
    // word's slot, 1 + 0 for the filled slot, and 0 for the board.
    EXPECT_EQ(g.moves().size(), (k.fill_target_first ? 1u : 0u) + (k.judged ? 1u : 0u));
    // It can be picked up again at once, and goes where it belongs.
    g.place(word);
    EXPECT_TRUE(g.node(ScreenRole::Slot, "slot", word)->selected);
}

INSTANTIATE_TEST_SUITE_P(WordArranging, WordDrop,
                         ::testing::Values(DropCase{"OnASlotOfAnotherWord", false, false, true},
                                           DropCase{"OnASlotThatHoldsItsWord", true, false, false},
                                           DropCase{"OnTheBoard", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Played once with a mouse and once with a finger, each time in a new game, since both kinds of
// pointer have to give the same result.
TEST(WordArranging, AnAcceptedWordSitsCentredInItsSlotAndCannotBePickedUpAgain) {
    for (bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        WordGame g;
        ASSERT_NE(g.manager, nullptr);
        g.touch = finger;
        const std::string word = g.sentence()[1];
        const glm::vec2 slot = g.slot_at(word);
        engine::LogCapture log;

        // Let go a little off the slot's centre: the word is still put in the middle.
        g.drag(g.piece(word), slot + glm::vec2(17.0f, -9.0f));
        expect_at(g.piece(word), slot, "centred in its slot");
        EXPECT_EQ(g.c.cues().back(), "SOUND_fun");
        EXPECT_TRUE(log.contains("check 2"));
        EXPECT_TRUE(g.node(ScreenRole::Slot, "slot", word)->selected);
        EXPECT_FALSE(g.slot(word)->trace->active_in_hierarchy());
        // The slot holds the piece's own object, not just its word, so this compares pointers.
        EXPECT_EQ(g.slot(word)->items(), g.node(ScreenRole::Piece, "piece", word)->object.get());
        EXPECT_EQ(g.moves(), std::vector<bool>{true});

        const int vibrations = g.vibrations();
        // The word now sits at the slot's centre, so pressing there would pick it up if it still
        // could be. The drag goes 200 away, far enough that a word which followed would be
        // noticed.
        g.drag(slot, slot + glm::vec2(0.0f, -200.0f));
        expect_at(g.piece(word), slot, "it stays");
        EXPECT_EQ(g.moves().size(), 1u);
        EXPECT_EQ(g.vibrations(), vibrations);
    }
}

// Works through one long drag that is only let go at the end, reading the colours while the word
// is still held. It needs a sentence of at least three words: two free slots and one filled
// beforehand.
TEST(WordArranging, TheSlotUnderADraggedWordLightsUpUntilTheWordMovesOn) {
    WordGame g;
    ASSERT_NE(g.manager, nullptr);
    const std::vector<std::string> words = g.sentence();
    g.place(words[2]);
    game::slots* first = g.slot(words[0]);
    game::slots* second = g.slot(words[1]);
    game::slots* filled = g.slot(words[2]);
    // Taken before the drag starts, as the colour that the filled slot has to keep while a word
    // passes over it.
    const glm::vec4 filled_colour = filled->face->colour;
    // Lit means that the face has the slot's own lit_colour; the resting and filled colours are
    // compared separately at the end.
    auto lit = [](game::slots* s) { return s->face->colour == s->lit_colour; };

    // press and move_to are called on their own here, because drag() would release before the
    // colours could be read.
    g.press(g.piece(words[0]));
    g.move_to(g.slot_at(words[1]));
    EXPECT_TRUE(lit(second)) << "another word's slot lights too: the drop decides";
    EXPECT_FALSE(lit(first));
    g.move_to(g.slot_at(words[2]));
    EXPECT_FALSE(lit(second));
    EXPECT_EQ(filled->face->colour, filled_colour) << "a slot holding its word does not light";
    g.move_to(g.slot_at(words[0]));
    EXPECT_TRUE(lit(first));
    g.release();
    EXPECT_FALSE(lit(first));
    EXPECT_EQ(first->face->colour, first->filled_colour);
    EXPECT_EQ(second->face->colour, second->rest_colour);
}

TEST(WordArranging, AWordDraggedOffTheBoardIsSentBackAtOnceButOtherWordsAndSlotsLetItPass) {
    WordGame g;
    ASSERT_NE(g.manager, nullptr);
    const std::vector<std::string> words = g.sentence();
    const std::string word = words[0];
    const glm::vec2 start = g.piece(word);
    engine::LogCapture log;

    // Across every other piece and every slot: it follows the finger all the way.
    g.press(start);
    for (const std::string& w : words) {
        // The dragged word is left out, since looking up its piece would only give the pointer's
        // own position.
        if (w == word) continue;
        g.move_to(g.piece(w));
        expect_at(g.piece(word), g.pointer, "over another word");
        g.move_to(g.slot_at(w));
        expect_at(g.piece(word), g.pointer, "over another word's slot");
    }
    // A send-back vibrates, so a count of zero shows that there was none, not even one undone by a
    // later drag step.
    EXPECT_EQ(g.vibrations(), 0);

    // Up to the board's left edge, then one step over it: sent back before it is let go.
    const engine::Rect board = g.manager->game_object().get_component<engine::RectTransform>()->screen_rect();
    // For a piece 160 wide this gives 40. Stopping at the edge plus reach plus 8 puts the centre
    // 48 inside, with the near side of the trigger area still 8 short of the edge.
    const float reach = 0.25f * g.node(ScreenRole::Piece, "piece", word)->rect.size.x;  // half its trigger area
    g.move_to({board.min.x + reach + 8.0f, board.center().y});
    EXPECT_EQ(g.vibrations(), 0);
    // A single step, because each further drag step would bring the word back under the finger and
    // hide the send-back.
    g.move_to({board.min.x - 30.0f, board.center().y}, 1);
    // A frame without a new drag step, so the word is read where the send-back left it.
    g.c.w.frame();
    expect_at(g.piece(word), start, "sent back");
    EXPECT_EQ(g.vibrations(), 1);
    EXPECT_TRUE(log.contains(" war"));

    // The next drag step brings it under the finger again; let go on its own slot, it is placed.
    g.move_to(g.pointer + glm::vec2(0.0f, 40.0f), 1);
    expect_at(g.piece(word), g.pointer, "under the finger again");
    g.move_to(g.slot_at(word));
    g.release();
    expect_at(g.piece(word), g.slot_at(word), "placed after the send-back");
    // Being sent back is not a drop: the only move is the final placing, and the only cue is its
    // sound.
    EXPECT_EQ(g.moves(), std::vector<bool>{true});
    EXPECT_EQ(g.c.cues(), std::vector<std::string>{"SOUND_fun"});
}

// Only a touch of another tag sends a dragged word back: here both its own slot and another
// word's slot are given a trigger area of their own, as a board's set-up may.
TEST(WordArranging, AWordTouchingSomethingOfItsOwnTagIsNotSentBack) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "its own slot" : "another word's slot");
        WordGame g;
        ASSERT_NE(g.manager, nullptr);
        const std::vector<std::string> words = g.sentence();
        const std::string word = words[0];
        const engine::ScreenNode* target = g.node(ScreenRole::Slot, "slot", own ? word : words[1]);
        // As large as the slot, so the dragged word's own trigger area is sure to touch it once
        // the word is over the centre.
        target->object->add_component<engine::BoxCollider2D>()->size = target->rect.size;
        const glm::vec2 over = target->center();

        g.press(g.piece(word));
        g.move_to(over);
        g.c.w.frame();
        if (own) expect_at(g.piece(word), over, "follows the finger");
        // Has to be read before the release, because a refused drop vibrates as well and would
        // look like a send-back.
        EXPECT_EQ(g.vibrations() > 0, !own) << "sent back";
        g.release();
        // The drop is decided by the slot under the pointer whether or not the word was sent back
        // on the way: accepted on its own slot, refused on the other.
        EXPECT_EQ(g.moves(), own ? std::vector<bool>{true} : std::vector<bool>{false});
    }
}

// Plays a whole game in two rounds. Both end the same way up to the winning sound; after that the
// first brings up another panel, while the second reports completion and takes the lesson's panel
// down.
TEST(WordArranging, AGameIsTwoDifferentExercisesEndingOneSecondAfterTheirLastWordThenTheLessonIsHandedBack) {
    WordGame g;
    ASSERT_NE(g.manager, nullptr);
    // Timed events can only fall on a frame, so the one-second waits are checked to within one and
    // a half steps.
    const double step = g.c.w.step();
    std::vector<int> played;
    for (int exercise = 1; exercise <= 2; ++exercise) {
        SCOPED_TRACE(exercise);
        ASSERT_EQ(g.manager->NXT, exercise);
        played.push_back(g.manager->panel_on);
        GameObject* shown = g.shown_panel();
        EXPECT_TRUE(shown->active_self());
        // Fetched anew in each round, because panel_on has moved to another sentence.
        const std::vector<std::string> words = g.sentence();
        EXPECT_EQ(g.manager->value, static_cast<int>(words.size())) << "counted from the panel's own b";

        int vibrations = g.vibrations();
        for (std::size_t i = 0; i < words.size(); ++i) {
            g.place(words[i]);
            const bool last = i + 1 == words.size();
            // With five words the value goes 4, 3, 2, 1, 0 as they are placed.
            EXPECT_EQ(g.manager->value, static_cast<int>(words.size() - i - 1));
            // Only the word that completes the sentence vibrates; the baseline is renewed after
            // each word so that each is judged alone.
            EXPECT_EQ(g.vibrations(), vibrations + (last ? 1 : 0)) << words[i];
            vibrations = g.vibrations();
        }
        // The transcript's time for the last accepted drop, from which both one-second waits are
        // measured.
        const double placed = g.c.transcript.all("move").back()->t;
        EXPECT_EQ(g.last("sound")->text("cue"), "SOUND_fun");

        if (exercise == 1) {
            // The last word rests in its slot for a second, then the next exercise comes up.
            g.c.w.seconds(0.9);
            EXPECT_TRUE(shown->active_self());
            EXPECT_EQ(g.last("sound", "winningSOUND_fun"), nullptr);
            ASSERT_TRUE(g.c.w.until([&] { return g.last("sound", "winningSOUND_fun") != nullptr; }, 60));
            EXPECT_NEAR(g.last("sound", "winningSOUND_fun")->t - placed, 1.0, 1.5 * step);
            EXPECT_FALSE(shown->active_self());
            // The next panel has only just been switched on; this frame lets its words be counted
            // before the loop reads value again.
            g.c.w.frame();
        } else {
            ASSERT_TRUE(g.c.w.until([&] { return g.c.completions_by("MANAGER") > 0; }, 90));
            const game::TranscriptEvent* complete = g.last("complete");
            EXPECT_NEAR(complete->t - placed, 1.0, 1.5 * step);
            // Two winning sounds have been recorded by now, and last() gives the newer one. It
            // must fall at the same moment as the completion.
            EXPECT_NEAR(g.last("sound", "winningSOUND_fun")->t, complete->t, 1e-9);
            EXPECT_TRUE(game::MainGameMaganer::find(g.c.w.world())->RUN_THE_GAME);
            // Read now, while the panel and the manager in it still exist.
            EXPECT_EQ(g.manager->NXT, 1);
            // The two waits bracket the delay: at 0.15 s the panel must still be there, and at
            // 0.25 s it must be gone.
            g.c.w.seconds(0.15);
            EXPECT_TRUE(g.panel) << "the panel stays 0.2 s";
            g.c.w.seconds(0.1);
            EXPECT_FALSE(g.panel) << "then it is gone";
        }
    }
    EXPECT_NE(played[0], played[1]);
    EXPECT_EQ(g.c.completions_by("MANAGER"), 1u);
    const std::vector<bool> moves = g.moves();
    EXPECT_EQ(std::count(moves.begin(), moves.end(), false), 0);
}

}  // namespace
