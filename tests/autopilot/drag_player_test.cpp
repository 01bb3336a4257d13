/*
 * Builds small drag-and-drop boards from UI objects, lets the autopilot play them and checks what
 * the board and the pointer recorded. A piece follows the pointer, the slot under the release
 * judges it by key, and each judgement adds a letter to the shared Board. FingerSpy records the
 * same drags from Input, so the tests can compare finger, board and the player's own counters.
 * Slots and the serving callback point back into DragBoard, which therefore has to stay at one
 * address while its world runs. The last test checks label matching alone, without a world.
 */
#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/drag_player.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "tests/support/test_world.h"

namespace {

using engine::ScreenRole;

// A drag board of the engine's own pointer events, with the screen marks the drag games carry.
// What a piece shows (its label) and what it fits (its key) are apart, so labels the autopilot
// cannot read still have a right slot.
struct Board {
    std::string verdicts;                               // one letter a judged drop: R placed, W refused
    std::set<std::pair<std::string, std::string>> tried; // (piece key, slot name) pairs dropped and refused
    int tried_again = 0;                                 // refused pairs dropped on again
    engine::GameObject* cross = nullptr;                 // shown 1 s on a refusal, when the board has one
};

// Remembers its parent and position when a drag begins, so that a drag that placed nothing can be
// undone. This relies on the slot's on_drop running before on_end_drag, because the changed parent
// is the sign that the piece was accepted.
struct TestPiece : engine::Component, engine::BeginDragHandler, engine::DragHandler, engine::EndDragHandler {
    std::string key;
    engine::GameObject* start_parent = nullptr;
    glm::vec3 start{0.0f};

    void on_begin_drag(const engine::PointerEvent&) override {
        start_parent = game_object().parent();
        start = transform().position();
        game_object().get_component<engine::Image>()->raycast_target = false;  // the drop goes to what is below
    }
    void on_drag(const engine::PointerEvent& e) override { transform().set_position(glm::vec3(e.position, 0.0f)); }
    void on_end_drag(const engine::PointerEvent&) override {
        game_object().get_component<engine::Image>()->raycast_target = true;
        // An accepted piece now has the slot as its parent and stays where it was released; a
        // refused or missed one still has its old parent and jumps back.
        if (game_object().parent() == start_parent) transform().set_position(start);
    }
};

// Judges a drop by key, never by label, and writes the result to the shared Board. The Accessible
// mark's selected flag doubles as the slot's "filled" state, so what the screen shows and what the
// slot accepts cannot drift apart.
struct TestSlot : engine::Component, engine::DropHandler {
    std::string key;
    Board* board = nullptr;

    void on_drop(const engine::PointerEvent& e) override {
        auto* piece = e.dragged ? e.dragged->get_component<TestPiece>() : nullptr;
        if (!piece) return;
        auto* mark = game_object().get_component<engine::Accessible>();
        // A filled slot refuses even a piece with the matching key, and that drop counts as a W
        // like any other refusal.
        if (!mark->selected && piece->key == key) {
            board->verdicts += 'R';
            piece->game_object().set_parent(&game_object(), true);
            piece->set_enabled(false);
            mark->selected = true;
            return;
        }
        board->verdicts += 'W';
        // insert() reports false when the pair is already in the set. If piece x is dropped twice
        // on Slot0 and refused both times, the first drop stores the pair and the second raises
        // tried_again to 1.
        if (!board->tried.insert({piece->key, game_object().name()}).second) ++board->tried_again;
        if (engine::GameObject* cross = board->cross) {
            cross->set_active(true);
            invoke([cross] { cross->set_active(false); }, 1.0);
        }
    }
};

// Serves the next piece when the last one has left it, as the sort-and-match holder does.
struct TestHolder : engine::Component {
    std::deque<std::pair<std::string, std::string>> queue;  // label, key
    // Set by DragBoard to a callback that creates the piece as a child of this holder; without
    // that parent the child count below would stay at zero and the queue would drain one piece a
    // frame.
    std::function<void(const std::string&, const std::string&)> serve;
    void update() override {
        // A piece being dragged is still a child of the holder, so the next one appears only after
        // a slot has taken the current one over. A refused piece keeps the queue waiting.
        if (game_object().child_count() == 0 && !queue.empty()) {
            // The pair is copied out, so label and key stay valid after pop_front destroys the
            // queue's entry.
            auto [label, key] = queue.front();
            queue.pop_front();
            serve(label, key);
        }
    }
};

// Every press, move and release of the primary pointer, as the game's frames saw them.
struct FingerSpy : engine::Component {
    struct Drag {
        // -1 marks a frame that has not come yet; the frame of the first move stays -1 for a press
        // that never moved.
        long long down_frame = 0, first_move_frame = -1, up_frame = -1;
        double down_time = 0.0, up_time = 0.0;
        int moves = 0;
        bool touch = false;
        glm::vec2 up_at{0.0f};
    };
    std::vector<Drag> drags;
    glm::vec2 last{0.0f};

    void update() override {
        const engine::Input& in = world().service<engine::Input>();
        const long long frame = world().time().frame_count;
        // The press frame opens a new record and is not looked at for movement, so a first move
        // can be recorded one frame after the press at the earliest.
        if (in.pointer_down()) {
            drags.push_back({frame, -1, -1, world().time().real_time, 0.0, 0, in.pointer_is_touch(), {}});
        } else if (in.pointer_held() && !drags.empty() && in.pointer_position() != last) {
            // Counts frames in which the position changed while held, not distance; frames in
            // which the finger rests add nothing.
            Drag& d = drags.back();
            if (d.first_move_frame < 0) d.first_move_frame = frame;
            ++d.moves;
        }
        // Tested apart from the press, so a release reported in the same frame as its press still
        // completes the record.
        if (in.pointer_up() && !drags.empty()) {
            drags.back().up_frame = frame;
            drags.back().up_time = world().time().real_time;
            drags.back().up_at = in.pointer_position();
        }
        // Updated whether or not the pointer is held, so each comparison is with the frame before
        // and the first one after a press is with the press position.
        last = in.pointer_position();
    }
};

struct PieceDef {
    const char* label;
    const char* key;
};
struct SlotDef {
    const char* label;
    const char* key;
    bool filled = false;
};

// Owns the world, the board's record and pointers to the objects the tests inspect. The
// constructor lays out slots first, then the optional cross, then the pieces or their holder, and
// last the spy.
struct DragBoard {
    test::TestWorld w;
    Board board;
    engine::Canvas* canvas = nullptr;
    TestHolder* holder = nullptr;
    FingerSpy* spy = nullptr;
    std::vector<engine::GameObject*> slots;
    int pieces_made = 0;

    // `holder`: pieces are served one at a time; else they lie in a row above the slots.
    DragBoard(const std::vector<PieceDef>& pieces, const std::vector<SlotDef>& slot_defs, bool use_holder,
              bool with_cross) {
        canvas = engine::create_canvas(w.world(), "Canvas");
        // Centres a row with 150 units between neighbours: three slots give a left of -150 and so
        // sit at -150, 0 and 150.
        const float left = -0.5f * 150.0f * static_cast<float>(slot_defs.size() - 1);
        for (std::size_t i = 0; i < slot_defs.size(); ++i) {
            const SlotDef& d = slot_defs[i];
            engine::RectTransform* rt = engine::create_ui_object(w.world(), "Slot" + std::to_string(i), &canvas->game_object(),
                                                                 {130.0f, 130.0f}, {left + 150.0f * static_cast<float>(i), -150.0f});
            rt->game_object().add_component<engine::Image>();
            auto* mark = rt->game_object().add_component<engine::Accessible>();
            mark->role = ScreenRole::Slot;
            mark->tag = "slot";
            mark->label = d.label;
            mark->selected = d.filled;
            auto* slot = rt->game_object().add_component<TestSlot>();
            // A slot filled from the start gets an empty key, which keeps it out of placed();
            // otherwise the count would reach its goal before the autopilot had moved anything.
            slot->key = d.filled ? "" : d.key;
            slot->board = &board;
            slots.push_back(&rt->game_object());
        }
        if (with_cross) {
            engine::RectTransform* rt = engine::create_ui_object(w.world(), "Cross", &canvas->game_object(), {260.0f, 260.0f});
            // The cross must not catch the pointer, or a drop made while it is shown could land on
            // it instead of on a slot.
            rt->game_object().add_component<engine::Image>()->raycast_target = false;
            auto* mark = rt->game_object().add_component<engine::Accessible>();
            mark->tag = "cross";
            rt->game_object().set_active(false);
            board.cross = &rt->game_object();
        }
        if (use_holder) {
            engine::RectTransform* rt =
                engine::create_ui_object(w.world(), "Holder", &canvas->game_object(), {120.0f, 120.0f}, {0.0f, 180.0f});
            holder = rt->game_object().add_component<TestHolder>();
            for (const PieceDef& p : pieces) holder->queue.emplace_back(p.label, p.key);
            holder->serve = [this, rt](const std::string& label, const std::string& key) {
                make_piece(&rt->game_object(), label, key, {0.0f, 0.0f});
            };
        } else {
            // Centred like the slots but by the number of pieces, so two pieces lie at -75 and 75.
            const float first = -0.5f * 150.0f * static_cast<float>(pieces.size() - 1);
            for (std::size_t i = 0; i < pieces.size(); ++i)
                make_piece(&canvas->game_object(), pieces[i].label, pieces[i].key,
                           {first + 150.0f * static_cast<float>(i), 180.0f});
        }
        spy = w->create("spy")->add_component<FingerSpy>();
    }

    // Puts the Image and the TestPiece on the same object, because the drag handlers look the
    // Image up there. The running number keeps the names distinct across served pieces.
    void make_piece(engine::GameObject* parent, const std::string& label, const std::string& key, glm::vec2 at) {
        engine::RectTransform* rt =
            engine::create_ui_object(w.world(), "Piece" + std::to_string(pieces_made++), parent, {100.0f, 100.0f}, at);
        rt->game_object().add_component<engine::Image>();
        auto* mark = rt->game_object().add_component<engine::Accessible>();
        mark->role = ScreenRole::Piece;
        mark->tag = "piece";
        mark->label = label;
        rt->game_object().add_component<TestPiece>()->key = key;
    }

    // Counts slots filled during play: the key test leaves out those that were filled at the
    // start, and each remaining slot adds one when its mark is selected.
    int placed() const {
        int n = 0;
        for (const engine::GameObject* s : slots) n += s->get_component<TestSlot>()->key != "" &&
                                                     s->get_component<engine::Accessible>()->selected;
        return n;
    }

    // Sets the seed and both wrong-move settings on each call, so a test never depends on the
    // player's own defaults and its random choices can be repeated.
    autopilot::Autopilot& pilot(float wrong_first_chance, int first_wrong_within = 0, unsigned long long seed = 5) {
        auto& p = w->service<autopilot::Autopilot>();
        p.set_seed(seed);
        p.player<autopilot::DragPlayer>()->wrong_first_chance = wrong_first_chance;
        p.player<autopilot::DragPlayer>()->first_wrong_within = first_wrong_within;
        return p;
    }
};

// One row of the table below. The defaults let a row stop early: one that ends after its slots
// plays with a holder and a cross, no deliberate mistakes, and any order of verdicts.
struct DragCase {
    const char* name;
    std::vector<PieceDef> pieces;
    std::vector<SlotDef> slots;
    bool holder = true;
    bool cross = true;
    float wrong_first_chance = 0.0f;
    const char* verdicts = nullptr;  // null: any, as long as no refused pair is tried again
    int first_wrong_within = 0;
    int refusals = -1;  // -1: any
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragPlayerPlays : public ::testing::TestWithParam<DragCase> {};

// Plays until the number of slots filled equals the number of pieces, then compares the three
// records of the same game. The limit of 60 * 60 frames is a minute of play at 60 frames a second.
TEST_P(DragPlayerPlays, PlacesEveryPieceThroughInputAndReadsTheVerdicts) {
    const DragCase& c = GetParam();
    DragBoard b(c.pieces, c.slots, c.holder, c.cross);
    b.w.frame();
    b.pilot(c.wrong_first_chance, c.first_wrong_within);
    const int pieces = static_cast<int>(c.pieces.size());
    ASSERT_TRUE(b.w.until([&] { return b.placed() == pieces; }, 60 * 60)) << "verdicts so far: " << b.board.verdicts;
    if (c.verdicts) {
        EXPECT_EQ(b.board.verdicts, c.verdicts);
    }
    const auto refused = std::count(b.board.verdicts.begin(), b.board.verdicts.end(), 'W');
    if (c.refusals >= 0) {
        EXPECT_EQ(refused, c.refusals) << b.board.verdicts;
    }
    EXPECT_EQ(b.board.tried_again, 0) << b.board.verdicts;
    // Every drop the board judged came from a drag the finger made, and nothing more is tried.
    b.w.seconds(2.0);
    // A drag released away from the slots would leave a record here without a verdict. For WRWRR
    // the finger, the board and the player must each report five drops, two of them refused.
    EXPECT_EQ(b.spy->drags.size(), b.board.verdicts.size());
    auto* player = b.w->service<autopilot::Autopilot>().player<autopilot::DragPlayer>();
    EXPECT_EQ(player->drops(), static_cast<long long>(b.board.verdicts.size()));
    EXPECT_EQ(player->refused(), refused);
}

// WRWRR comes from three pieces: A goes wrong, then right; B still has C's empty slot to go wrong
// on, then goes right; C finds only its own slot open and is placed at once.
INSTANTIATE_TEST_SUITE_P(
    Boards, DragPlayerPlays,
    ::testing::Values(
        DragCase{"small_letters", {{"A", "a"}, {"B", "b"}, {"C", "c"}}, {{"c", "c"}, {"a", "a"}, {"b", "b"}}, true, true, 0.0f, "RRR"},
        DragCase{"animals_by_first_letter", {{"B", "b"}, {"D", "d"}, {"A", "a"}},
                 {{"ant", "a"}, {"bear", "b"}, {"dog", "d"}}, true, true, 0.0f, "RRR"},
        DragCase{"tools_to_professions", {{"pan", "cook"}, {"wrench", "mechanic"}, {"police car", "police"}},
                 {{"police officer", "police"}, {"mechanic", "mechanic"}, {"cook", "cook"}}, true, true, 0.0f, "RRR"},
        DragCase{"numbers_and_shapes", {{"3", "3"}, {"red circle", "rc"}, {"7", "7"}},
                 {{"7", "7"}, {"Red  Circle", "rc"}, {"3", "3"}}, true, true, 0.0f, "RRR"},
        DragCase{"words_lying_out_without_a_cross", {{"sleeps", "sleeps"}, {"The", "the"}, {"cat", "cat"}},
                 {{"the", "the"}, {"cat", "cat"}, {"sleeps", "sleeps"}}, false, false, 0.0f, "RRR"},
        // What it cannot read it tries slot by slot, never twice on a slot that refused it.
        DragCase{"unknown_pictures", {{"\xF0\x9F\x90\x99", "x"}, {"\xF0\x9F\xA6\x91", "y"}, {"\xF0\x9F\x90\xA2", "z"}},
                 {{"\xF0\x9F\x8C\x8A", "y"}, {"\xF0\x9F\x8F\x96", "z"}, {"\xF0\x9F\x8C\xBF", "x"}}},
        DragCase{"unknown_words_without_a_cross", {{"?", "b"}, {"?", "a"}}, {{"", "a"}, {"", "b"}}, false, false},
        // A slot that holds its piece is not dropped on, even when its picture fits.
        DragCase{"filled_slot_skipped", {{"A", "a"}}, {{"a", "a", true}, {"b", "b"}, {"a", "a"}}, true, true, 0.0f, "R"},
        // Each piece once on a wrong slot first, while it has a wrong one to go to.
        DragCase{"wrong_slot_first", {{"A", "a"}, {"B", "b"}, {"C", "c"}}, {{"c", "c"}, {"a", "a"}, {"b", "b"}}, true,
                 true, 1.0f, "WRWRR"},
        DragCase{"wrong_slot_first_without_a_cross", {{"sleeps", "sleeps"}, {"The", "the"}, {"cat", "cat"}},
                 {{"the", "the"}, {"cat", "cat"}, {"sleeps", "sleeps"}}, false, false, 1.0f, "WRWRR"},
        // Without the chance, one of the first three pieces still goes wrong first: once.
        DragCase{"one_sure_wrong_slot_first", {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}},
                 {{"5", "5"}, {"4", "4"}, {"3", "3"}, {"2", "2"}, {"1", "1"}}, true, true, 0.0f, nullptr, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The finger: a touch pressed on the piece that rests a frame or two, moves over several frames
// for 0.3 to 0.6 s, and is lifted over the slot it went to.
TEST(DragPlayerFinger, PressesRestsMovesOverFramesAndReleasesOverTheSlot) {
    DragBoard b({{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}}, {{"d", "d"}, {"b", "b"}, {"c", "c"}, {"a", "a"}}, true, true);
    b.w.frame();
    b.pilot(0.0f, 0, 11);
    ASSERT_TRUE(b.w.until([&] { return b.placed() == 4; }, 60 * 60));
    // Four drags for four placed pieces means that none was refused, so the slot found under each
    // release below is also the right one.
    ASSERT_EQ(b.spy->drags.size(), 4u);
    for (const auto& d : b.spy->drags) {
        EXPECT_TRUE(d.touch);
        // A drag without movement still holds -1 as its first move frame, which makes the
        // difference negative and fails this check.
        EXPECT_GE(d.first_move_frame - d.down_frame, 1);
        EXPECT_LE(d.first_move_frame - d.down_frame, 3);
        EXPECT_GE(d.moves, 15);
        EXPECT_GE(d.up_time - d.down_time, 0.3);
        // The time runs from press to release and so includes the rest before the travel, which is
        // why the bound lies above the 0.6 s of movement.
        EXPECT_LE(d.up_time - d.down_time, 0.75);
        const bool over_a_slot = std::any_of(b.slots.begin(), b.slots.end(), [&](engine::GameObject* s) {
            return s->get_component<engine::RectTransform>()->screen_rect().contains(d.up_at);
        });
        EXPECT_TRUE(over_a_slot);
    }
}

// A popup over the board hides its pieces: the popup is answered first, then the board is played.
TEST(DragPlayerFinger, GivesWayToAPopupOverThePieces) {
    DragBoard b({{"A", "a"}}, {{"a", "a"}}, true, true);
    engine::Canvas* top = engine::create_canvas(b.w.world(), "PopupCanvas", 10);
    // The shade fills the popup's canvas with an Image, so it covers the whole board and not just
    // the area around the button.
    engine::RectTransform* shade = engine::create_ui_object(b.w.world(), "Shade", &top->game_object());
    shade->fill_parent();
    shade->game_object().add_component<engine::Image>();
    engine::RectTransform* ok = engine::create_ui_object(b.w.world(), "OK", &shade->game_object(), {200.0f, 90.0f}, {0.0f, -300.0f});
    ok->game_object().add_component<engine::Image>();
    engine::GameObject* label = b.w->create("Label", &ok->game_object());
    label->add_component<engine::RectTransform>()->fill_parent();
    label->add_component<engine::Text>("OK");
    engine::GameObject* popup = &shade->game_object();
    // Hiding the shade takes the OK button with it, since the button is its child, and uncovers
    // the board.
    ok->game_object().add_component<engine::Button>()->on_click.add([popup] { popup->set_active(false); });
    b.w.frame();
    auto& pilot = b.pilot(0.0f);
    b.w.frames(2);
    EXPECT_STREQ(pilot.current(), "popup");
    ASSERT_TRUE(b.w.until([&] { return b.placed() == 1; }, 60 * 10));
    EXPECT_FALSE(popup->active_self());
    EXPECT_EQ(b.board.verdicts, "R");
}

// What a child knows, read from labels alone.
TEST(DragPlayerFit, KnowsLettersAnimalsAndTools) {
    // 2 means the same label once case and extra spaces are ignored, 1 a known relation, 0 no
    // match. A first letter counts only for a single-letter piece: "B" fits "bear", but "pan" does
    // not fit "pilot". Two empty labels are equal yet score 0, because they tell nothing.
    const struct {
        const char* piece;
        const char* slot;
        int fit;
    } cases[] = {
        {"A", "a", 2},          {"cat", " Cat ", 2},   {"3", "3", 2},        {"3", "8", 0},
        {"B", "bear", 1},       {"B", "ant", 0},       {"d", "dog", 1},        {"A", "3", 0},
        {"pan", "cook", 1},     {"airplane", "pilot", 1}, {"pan", "pilot", 0}, {"police car", "police  officer", 1},
        {"", "", 0},            {"\xF0\x9F\x90\xBB", "bear", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(autopilot::fit(c.piece, c.slot), c.fit) << c.piece << " on " << c.slot;
}

}  // namespace
