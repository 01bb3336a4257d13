// The sort-and-match games, played as a child plays them: press on a piece, drag it over several
// frames, release, all through engine::Input; what the child sees is read from the screen tree.
#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/ui_draw_list.h"
#include "game/core/ui_kit.h"
#include "game/minigames/sort_match/draging_new.h"
#include "game/minigames/sort_match/shape_sprites.h"
#include "game/minigames/sort_match/slots2.h"
#include "game/minigames/sort_match/sort_match_content.h"
#include "game/minigames/sort_match/sort_match_game.h"
#include "game/minigames/sort_match/sort_match_panels.h"
#include "game/school/main_game_maganer.h"
#include "game/start/scene_list.h"
#include "tests/game/minigames/classroom_fixture.h"
#include "tests/game/minigames/drawn_ui.h"

namespace {

using engine::GameObject;
using engine::ScreenRole;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether a slot's words and a piece's words belong together, as a child would judge.
using Belongs = bool (*)(const std::string& slot, const std::string& piece);
bool same_letter(const std::string& slot, const std::string& piece) { return slot.size() == 1 && slot == lower(piece); }
bool animal_of_letter(const std::string& slot, const std::string& piece) {
    return slot.size() > 1 && piece.size() == 1 && slot[0] == lower(piece)[0];
}
bool same_words(const std::string& slot, const std::string& piece) { return slot == piece; }
bool uses_tool(const std::string& slot, const std::string& piece) {
    for (const auto& p : game::sort_match::profession_tools())
        if (slot == p.profession) return piece == p.tool;
    return false;
}

struct GameCase {
    const char* name;  // the design name
    engine::Prefab (*make)();
    int abcd;  // the preference "ABCD" when the panel is made
    Belongs belongs;
    double finish_wait;  // from the second complete panel to the hand-back
    const char* paused_log;
    const char* resumed_log;
};
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name << " ABCD " << c.abcd; }

const GameCase kLetters{"mAINgAME", game::make_letters_panel, 1, same_letter, 2.0, "stoppedcheck", "play againcheck"};
const GameCase kAnimals{"mAINgAME", game::make_letters_panel, 0, animal_of_letter, 2.0, "stoppedcheck",
                        "play againcheck"};
const GameCase kNumbers{"NumberScript", game::make_numbers_panel, 1, same_words, 1.5, "stopped", "play again"};
const GameCase kProfessions{"Profession", game::make_professions_panel, 1, uses_tool, 1.5, "stopped", "play again"};
const GameCase kShapes{"ShapEScript", game::make_shapes_panel, 1, same_words, 0.5, "stopped", "play again"};

// A classroom with one sort-and-match panel open.
struct SortMatch : test::Classroom {
    engine::Ref<GameObject> panel;
    game::SortMatchGame* game = nullptr;

    explicit SortMatch(const GameCase& k, std::uint64_t seed = 1) {
        w->random().seed(seed);
        w->service<engine::PreferencesStore>().set_int("ABCD", k.abcd);
        panel = open(k.make());
        game = panel->child(0)->get_component<game::SortMatchGame>();
    }

    engine::ScreenTree& tree() { return w->service<engine::ScreenTree>(); }
    // The piece a child can pick up now (placed pieces are listed too, not enabled).
    const engine::ScreenNode* free_piece() {
        tree().invalidate();
        for (const auto* p : tree().all(ScreenRole::Piece, "piece"))
            if (p->enabled) return p;
        return nullptr;
    }
    GameObject* holder() const { return game->MainSlote.get(); }
    GameObject* waiting() const { return holder()->child_count() > 0 ? holder()->child(0) : nullptr; }
    GameObject* slot(int i) const { return game->SLOTE[static_cast<std::size_t>(i)].get(); }
    int slot_of(const std::string& tag) const {
        for (int i = 0; i < 9; ++i)
            if (slot(i)->child(0)->tag() == tag) return i;
        return -1;
    }
    glm::vec2 centre(const GameObject* o) const {
        return o->get_component<engine::RectTransform>()->screen_rect().center();
    }
    glm::vec2 at(const GameObject* o) const { return glm::vec2(o->transform().position()); }
    // Empty board between the first two slots.
    glm::vec2 background() const { return (centre(slot(0)) + centre(slot(1))) * 0.5f; }

    // Press, move over six frames, release; the release is handled on the last frame.
    void drag(glm::vec2 from, glm::vec2 to, bool touch = false) {
        auto& input = w->service<engine::Input>();
        input.feed_pointer_press(from, touch);
        w.frame();
        for (int i = 1; i <= 6; ++i) {
            input.feed_pointer_move(from + (to - from) * (static_cast<float>(i) / 6.0f), touch);
            w.frame();
        }
        input.feed_pointer_release(to, touch);
        w.frame();
    }
    // The drag, and the frame after it, in which a placed piece's successor comes.
    void drop_waiting_on(int slot_index) {
        drag(centre(waiting()), centre(slot(slot_index)));
        w.frame();
    }
    int right_slot() const { return slot_of(waiting()->tag()); }
    int wrong_slot() const { return (right_slot() + 1) % 9; }

    std::size_t moves(bool ok) const {
        std::size_t n = 0;
        for (const auto* e : transcript.all("move")) {
            const auto* v = e->field("ok");
            n += v && std::get<bool>(*v) == ok;
        }
        return n;
    }
};

class SortMatchGames : public ::testing::TestWithParam<GameCase> {};

// Two panels of nine, each laid with nine different pictures and served in an order of its own;
// the game hands back once, only after the eighteenth placement, however many drops were refused.
TEST_P(SortMatchGames, EighteenPlacementsFinishTheGameWhateverTheRefusals) {
    const GameCase& k = GetParam();
    SortMatch s(k);
    EXPECT_EQ(s.holder()->child_count(), 0) << "nothing is served before the first per-frame step";
    s.w.frame();
    int refused = 0;
    bool served_out_of_slot_order = false;
    for (int panel = 1; panel <= 2; ++panel) {
        SCOPED_TRACE(panel);
        ASSERT_EQ(s.game->A, panel);
        std::set<std::string> laid;
        for (int i = 0; i < 9; ++i) laid.insert(s.slot(i)->child(0)->tag());
        ASSERT_EQ(laid.size(), 9u) << "no picture twice in one panel";
        std::vector<int> served_slots;
        for (int n = 0; n < 9; ++n) {
            ASSERT_EQ(s.holder()->child_count(), 1) << "one piece waits at a time";
            const int right = s.right_slot();
            ASSERT_GE(right, 0);
            served_slots.push_back(right);
            // What the screen tree shows belongs together.
            const engine::ScreenNode* piece = s.free_piece();
            ASSERT_NE(piece, nullptr);
            const std::string slot_words = s.slot(right)->get_component<engine::Accessible>()->label;
            EXPECT_TRUE(k.belongs(slot_words, piece->label)) << slot_words << " / " << piece->label;
            if (n % 2 == 0) {
                s.drop_waiting_on(s.wrong_slot());
                ++refused;
                ASSERT_EQ(s.holder()->child_count(), 1) << "a refused piece comes back to the holder";
            }
            s.drag(s.centre(s.waiting()), s.centre(s.slot(right)));
            ASSERT_EQ(s.holder()->child_count(), 0) << "nothing comes in the frame of the drop";
            EXPECT_EQ(s.game->firstPenal, true) << "nor is the panel complete before the next frame";
            s.w.frame();
            if (n < 8) {
                ASSERT_EQ(s.holder()->child_count(), 1) << "the next piece comes in the frame after";
            }
            if (panel == 1 || n < 8) {
                ASSERT_EQ(s.completions_by(k.name), 0u);
            }
        }
        std::vector<int> sorted = served_slots;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        served_out_of_slot_order = served_out_of_slot_order || served_slots != sorted;
        EXPECT_FALSE(s.game->firstPenal);
        const double complete_at = s->time().time;
        if (panel == 1) {
            ASSERT_TRUE(s.w.until([&] { return s.game->A == 2; }));
            EXPECT_NEAR(s->time().time - complete_at, 0.5, 1.5 / 60.0);
            s.w.frame();
            for (int i = 0; i < 9; ++i) ASSERT_EQ(s.slot(i)->child_count(), 1) << "the placed pieces are cleared";
        } else {
            ASSERT_TRUE(s.w.until([&] { return s.completions_by(k.name) == 1; }));
            EXPECT_NEAR(s->time().time - complete_at, k.finish_wait, 1.5 / 60.0);
            s.w.frame();
            EXPECT_FALSE(s.panel) << "the panel goes with the hand-back";
        }
    }
    EXPECT_TRUE(served_out_of_slot_order);
    EXPECT_EQ(s.moves(true), 18u);
    EXPECT_EQ(s.moves(false), static_cast<std::size_t>(refused));
    for (const auto* e : s.transcript.all("move")) {
        EXPECT_EQ(e->text("by"), k.name);
        EXPECT_EQ(e->text("action"), "drop");
    }
    const auto cues = s.cues();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "winningSOUND_fun"), 2);
    s.w.seconds(3.0);
    EXPECT_EQ(s.transcript.count("complete"), 1u);
}

// The holder stands still while the pointer is held, wherever it is pressed, and each variant
// logs its own words for it.
TEST_P(SortMatchGames, TheHolderPausesWhileThePointerIsHeld) {
    const GameCase& k = GetParam();
    SortMatch s(k);
    s.w.frames(2);
    auto* tween = s.holder()->get_component<engine::Tween>();
    ASSERT_TRUE(tween->is_playing());
    engine::LogCapture log;
    auto& input = s->service<engine::Input>();
    auto lines = [&](const char* text) {
        return std::count_if(log.lines().begin(), log.lines().end(), [&](const auto& l) { return l.text == text; });
    };

    input.feed_pointer_press(s.background());
    s.w.frame();
    EXPECT_EQ(tween->state(), engine::TweenState::Paused);
    EXPECT_EQ(lines(k.paused_log), 1);
    const float held_at = tween->elapsed();
    s.w.frames(20);
    EXPECT_EQ(tween->elapsed(), held_at);
    input.feed_pointer_release(s.background());
    s.w.frame();
    EXPECT_TRUE(tween->is_playing());
    EXPECT_EQ(lines(k.resumed_log), 1);

    // Dragging the piece holds it too; a refused drop lets it breathe again.
    const glm::vec3 scale = s.holder()->transform().local_scale();
    input.feed_pointer_press(s.centre(s.waiting()));
    s.w.frame();
    for (int i = 1; i <= 5; ++i) {
        input.feed_pointer_move(s.centre(s.waiting()) + glm::vec2(30.0f * static_cast<float>(i), 0.0f));
        s.w.frame();
        EXPECT_EQ(s.holder()->transform().local_scale(), scale);
    }
    input.feed_pointer_release(s.background());
    s.w.frame();
    EXPECT_TRUE(tween->is_playing());
    EXPECT_EQ(lines(k.paused_log), 2);
    EXPECT_EQ(lines(k.resumed_log), 2);
}

// What a child's hand needs: finger-sized pieces and slots that a touch reaches, labelled in words.
TEST_P(SortMatchGames, PiecesAndSlotsAreFingerSizedAndSayWhatTheyShow) {
    const GameCase& k = GetParam();
    SortMatch s(k);
    s.w.frames(2);
    const auto pieces = s.tree().all(ScreenRole::Piece, "piece");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_GE(std::min(pieces[0]->rect.width(), pieces[0]->rect.height()), 88.0f);
    EXPECT_TRUE(pieces[0]->reachable);
    EXPECT_TRUE(pieces[0]->enabled);
    EXPECT_EQ(s.tree().touched_at(pieces[0]->center(), engine::ScreenTree::Touch::Drag), pieces[0]);
    const auto slots = s.tree().all(ScreenRole::Slot, "slot");
    ASSERT_EQ(slots.size(), 9u);
    std::size_t belongs = 0;
    for (const auto* slot : slots) {
        EXPECT_GE(std::min(slot->rect.width(), slot->rect.height()), 88.0f);
        EXPECT_TRUE(slot->reachable);
        EXPECT_FALSE(slot->label.empty());
        EXPECT_FALSE(slot->selected);
        belongs += k.belongs(slot->label, pieces[0]->label);
    }
    EXPECT_EQ(belongs, 1u) << "exactly one slot takes " << pieces[0]->label;
}

// A served piece and a placed one show their letters, numbers and pictures the right way up, as
// the child must learn them.
TEST_P(SortMatchGames, PiecesAreDrawnUprightInTheHolderAndWhenPlaced) {
    const GameCase& k = GetParam();
    SortMatch s(k);
    s.w.frames(2);
    engine::Ref<GameObject> piece = s.waiting();
    ASSERT_TRUE(piece);
    const std::string label = piece->get_component<engine::Accessible>()->label;
    const bool lettered = k.make != game::make_professions_panel && k.make != game::make_shapes_panel;
    {
        const test::DrawnUi drawn(s.w.world());
        drawn.expect_all_upright("served");
        if (lettered) {
            EXPECT_TRUE(drawn.shows_text_in(label, piece->get_component<engine::RectTransform>()->screen_rect()));
        }
    }
    const int target = s.right_slot();
    s.drop_waiting_on(target);
    s.w.frame();
    ASSERT_EQ(piece->parent(), s.slot(target));
    const test::DrawnUi drawn(s.w.world());
    drawn.expect_all_upright("placed");
    if (lettered) {
        EXPECT_TRUE(drawn.shows_text_in(label, s.slot(target)->get_component<engine::RectTransform>()->screen_rect()));
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, SortMatchGames, ::testing::Values(kLetters, kAnimals, kNumbers, kProfessions, kShapes),
                         [](const auto& info) { return std::string(info.param.abcd == 0 ? "Animals" : info.param.name); });

// In the school, the board opens under the objective bar: the top row of slots sits below the bar
// and the bottom row stays on the board.
TEST(SortMatchBoard, TheSlotsSitClearOfTheSchoolsObjectiveBar) {
    test::TestWorld w;
    w->service<engine::PreferencesStore>().set_int("selected_level", 1);
    w.load_scene("School", game::build_school_scene);
    game::MainGameMaganer* m = game::MainGameMaganer::find(w.world());
    ASSERT_NE(m, nullptr);
    GameObject* bar = m->Object_3dOFF.at(0).get();
    bar->set_active(true);
    const float bar_bottom = bar->get_component<engine::RectTransform>()->screen_rect().max().y;
    for (auto make : {game::make_letters_panel, game::make_numbers_panel, game::make_professions_panel,
                      game::make_shapes_panel}) {
        // Opened as the classroom opens a lesson.
        GameObject* pospanel = m->POSPANEL.get();
        const glm::vec3 where = pospanel->transform().position();
        engine::Ref<GameObject> panel = w->instantiate(make(), where, glm::quat(1, 0, 0, 0));
        SCOPED_TRACE(panel->name());
        panel->set_parent(pospanel, false);
        panel->transform().set_position(where);
        w.frame();
        const auto* game = panel->child(0)->get_component<game::SortMatchGame>();
        ASSERT_NE(game, nullptr);
        const engine::Rect board = game->game_object().get_component<engine::RectTransform>()->screen_rect();
        for (const auto& slot : game->SLOTE) {
            const engine::Rect r = slot->get_component<engine::RectTransform>()->screen_rect();
            EXPECT_GE(r.min.y, bar_bottom + 4.0f) << slot->parent()->name();
            EXPECT_LE(r.max().y, board.max().y) << slot->parent()->name();
        }
        w->destroy(panel.get());
        w.frame();
    }
}

// Where a piece is released decides what happens to it; a finger does what the mouse does.
TEST(SortMatchDrop, WhereThePieceIsReleasedDecidesItsFate) {
    enum class Target { Background, WrongSlot, RightSlot, OccupiedSlot };
    struct Row {
        const char* name;
        Target target;
        bool touch;
        bool placed;
        const char* cue;  // "" for none
    };
    const Row rows[] = {
        {"background, mouse", Target::Background, false, false, ""},
        {"background, finger", Target::Background, true, false, ""},
        {"wrong slot, mouse", Target::WrongSlot, false, false, "incorrect_fun"},
        {"wrong slot, finger", Target::WrongSlot, true, false, "incorrect_fun"},
        {"right slot, mouse", Target::RightSlot, false, true, "SOUND_fun"},
        {"right slot, finger", Target::RightSlot, true, true, "SOUND_fun"},
        {"occupied slot", Target::OccupiedSlot, false, false, "incorrect_fun"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SortMatch s(kNumbers);
        s.w.frame();
        int occupied = -1;
        if (row.target == Target::OccupiedSlot) {
            occupied = s.right_slot();
            s.drop_waiting_on(occupied);
        }
        const std::size_t cues_before = s.cues().size();
        const std::size_t moves_before = s.transcript.count("move");
        const int vibrations_before = s->service<engine::Platform>().vibration_count();
        engine::Ref<GameObject> piece = s.waiting();
        const glm::vec2 start = s.at(piece.get());
        const int right = s.right_slot();
        const int target = row.target == Target::RightSlot      ? right
                           : row.target == Target::WrongSlot    ? s.wrong_slot()
                           : row.target == Target::OccupiedSlot ? occupied
                                                                : -1;
        engine::Ref<GameObject> picture = target >= 0 ? s.slot(target)->child(0) : nullptr;
        // Released a little off the slot's centre, as a child would.
        const glm::vec2 release = target >= 0 ? s.centre(s.slot(target)) + glm::vec2(21.0f, -13.0f) : s.background();
        s.drag(s.centre(piece.get()), release, row.touch);
        s.w.frame();

        const bool judged = row.target != Target::Background;
        ASSERT_EQ(s.transcript.count("move"), moves_before + (judged ? 1 : 0));
        if (judged) {
            const auto* move = s.transcript.all("move").back();
            EXPECT_EQ(move->text("by"), "NumberScript");
            EXPECT_EQ(std::get<bool>(*move->field("ok")), row.placed);
        }
        const auto cues = s.cues();
        ASSERT_EQ(cues.size(), cues_before + (*row.cue ? 1 : 0));
        if (*row.cue) {
            EXPECT_EQ(cues.back(), row.cue);
        }
        const bool refused = judged && !row.placed;
        EXPECT_EQ(s.cross->game_object().active_self(), refused);
        EXPECT_EQ(s->service<engine::Platform>().vibration_count(), vibrations_before + (refused ? 1 : 0));
        EXPECT_FALSE(game::DRagingNEW::itemBeingDragged && !row.placed) << "a drag end clears the dragged piece";

        if (row.placed) {
            EXPECT_EQ(piece->parent(), s.slot(target));
            EXPECT_NEAR(glm::distance(s.at(piece.get()), release), 0.0f, 0.01f) << "it stays where it was released";
            EXPECT_FALSE(picture) << "the picture makes way";
            EXPECT_EQ(s.slot(target)->child(0), piece.get());
            EXPECT_TRUE(s.slot(target)->get_component<engine::Accessible>()->selected);
            s.w.frame();
            ASSERT_NE(s.waiting(), nullptr) << "the next piece is served";
            // It can no longer be picked up: a drag from it leaves it where it is.
            const glm::vec2 placed_at = s.at(piece.get());
            auto& input = s->service<engine::Input>();
            input.feed_pointer_press(placed_at, row.touch);
            s.w.frame();
            for (int i = 1; i <= 4; ++i) {
                input.feed_pointer_move(placed_at + glm::vec2(0.0f, 25.0f * static_cast<float>(i)), row.touch);
                s.w.frame();
                EXPECT_EQ(s.at(piece.get()), placed_at);
            }
            input.feed_pointer_release(s.background(), row.touch);
            s.w.frame();
            EXPECT_EQ(piece->parent(), s.slot(target));
        } else {
            EXPECT_EQ(piece->parent(), s.holder());
            EXPECT_EQ(s.at(piece.get()), start) << "back exactly where the drag began";
            if (picture) {
                EXPECT_EQ(s.slot(target)->child(0), picture.get());
            }
        }
        if (refused) {
            s.w.seconds(0.9);
            EXPECT_TRUE(s.cross->game_object().active_self());
            s.w.seconds(0.15);
            EXPECT_FALSE(s.cross->game_object().active_self()) << "the cross shows for 1 s";
        }
    }
}

// The slot under a dragged piece lights up, and only while the piece is over it; the piece is
// drawn over every slot.
TEST(SortMatchDrop, TheSlotUnderADraggedPieceLightsUp) {
    SortMatch s(kShapes);
    s.w.frame();
    auto& input = s->service<engine::Input>();
    auto* over = s.slot(4)->get_component<game::slots2>();
    auto* face = s.slot(4)->get_component<engine::Image>();
    const glm::vec4 idle = face->colour;
    input.feed_pointer_press(s.centre(s.waiting()));
    s.w.frame();
    const glm::vec2 from = s.centre(s.waiting()), to = s.centre(s.slot(4));
    for (int i = 1; i <= 4; ++i) {
        input.feed_pointer_move(from + (to - from) * (static_cast<float>(i) / 4.0f));
        s.w.frame();
    }
    EXPECT_TRUE(over->is_lit());
    EXPECT_NE(face->colour, idle);
    // ... and the piece is drawn over it, not hidden below.
    const auto& nodes = s.tree().nodes();
    auto drawn = [&](const GameObject* o) {
        return std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n.object.get() == o; }) -
               nodes.begin();
    };
    EXPECT_GT(drawn(s.waiting()), drawn(s.slot(8)));
    for (int i = 0; i < 9; ++i)
        if (i != 4) {
            EXPECT_FALSE(s.slot(i)->get_component<game::slots2>()->is_lit()) << i;
        }
    input.feed_pointer_move(s.background());
    s.w.frame();
    EXPECT_FALSE(over->is_lit());
    EXPECT_EQ(face->colour, idle);
    input.feed_pointer_move(to);
    s.w.frame();
    input.feed_pointer_release(to);
    s.w.frame();
    EXPECT_FALSE(over->is_lit()) << "the light goes out at the drop, taken or not";
}

// Each refusal starts its own second; the first to end hides the cross. A panel that goes while
// the cross shows takes the cross away with it.
TEST(SortMatchDrop, TheCrossGoesAfterTheFirstSecondToEndAndWithThePanel) {
    SortMatch s(kShapes);
    s.w.frame();
    s.drop_waiting_on(s.wrong_slot());
    const double first = s->time().time;
    s.w.seconds(0.5);
    s.drop_waiting_on(s.wrong_slot());
    ASSERT_TRUE(s.cross->game_object().active_self());
    ASSERT_TRUE(s.w.until([&] { return !s.cross->game_object().active_self(); }));
    EXPECT_NEAR(s->time().time - first, 1.0, 1.5 / 60.0);

    // Seventeen placements, a refusal of the last piece, and it placed at once: the shapes game
    // hands back 0.5 s later, before that refusal's second is over.
    for (int n = 0; n < 17; ++n) {
        s.drop_waiting_on(s.right_slot());
        if (n == 8) {
            ASSERT_TRUE(s.w.until([&] { return s.waiting() != nullptr; }));
        }
    }
    s.drop_waiting_on(s.wrong_slot());
    s.drop_waiting_on(s.right_slot());
    ASSERT_TRUE(s.w.until([&] { return !s.panel; }));
    EXPECT_FALSE(s.cross->game_object().active_self());
}

// "ABCD" is read when the panel is made: 0 shows animals in the slots, 1 small letters; the
// pieces are capital letters either way.
TEST(SortMatchModes, TheLettersPanelReadsItsModeWhenMade) {
    struct Row {
        int abcd;
        bool animals;
    };
    for (const Row row : {Row{0, true}, Row{1, false}}) {
        SCOPED_TRACE(row.abcd);
        SortMatch s(row.abcd == 0 ? kAnimals : kLetters);
        s->service<engine::PreferencesStore>().set_int("ABCD", 1 - row.abcd);  // too late to matter
        s.w.frames(2);
        for (const auto* slot : s.tree().all(ScreenRole::Slot, "slot")) {
            EXPECT_EQ(slot->label.size() > 1, row.animals) << slot->label;
            EXPECT_EQ(slot->label, lower(slot->label));
        }
        const std::string capital = s.tree().first(ScreenRole::Piece, "piece")->label;
        ASSERT_EQ(capital.size(), 1u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(capital[0])));
    }
}

// The content a child meets: every animal begins with its letter, every profession has its own
// tool, and no two shapes share a form, so a child who cannot tell colours apart can still play.
TEST(SortMatchContent, PairsMatchAsAChildExpectsAndShapesDifferInForm) {
    using namespace game::sort_match;
    std::set<char> letters;
    for (const auto& l : letter_animals()) {
        EXPECT_EQ(l.animal[0], std::tolower(static_cast<unsigned char>(l.capital))) << l.animal;
        letters.insert(l.capital);
    }
    EXPECT_GE(letters.size(), 9u);
    EXPECT_EQ(letters.size(), letter_animals().size());
    std::set<std::string> tools, people;
    for (const auto& p : profession_tools()) {
        tools.insert(p.tool);
        people.insert(p.profession);
    }
    EXPECT_GE(people.size(), 9u);
    EXPECT_EQ(tools.size(), people.size());

    ASSERT_GE(coloured_shapes().size(), 9u);
    std::set<ShapeForm> forms;
    std::set<std::string> colours;
    for (const auto& c : coloured_shapes()) {
        forms.insert(c.form);
        colours.insert(c.colour);
    }
    EXPECT_EQ(forms.size(), coloured_shapes().size());
    EXPECT_EQ(colours.size(), coloured_shapes().size());
    // Drawn, any two forms differ on more than an eighth of what either covers (a circle and a
    // square differ by their corners, about a seventh).
    constexpr int kGrid = 64;
    auto mask = [](ShapeForm f) {
        std::vector<bool> m;
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                m.push_back(inside_shape(f, (x + 0.5f) / kGrid * 2 - 1, 1 - (y + 0.5f) / kGrid * 2));
        return m;
    };
    for (int a = 0; a < kShapeForms; ++a)
        for (int b = a + 1; b < kShapeForms; ++b) {
            const auto ma = mask(static_cast<ShapeForm>(a)), mb = mask(static_cast<ShapeForm>(b));
            int either = 0, differ = 0;
            for (std::size_t i = 0; i < ma.size(); ++i) {
                either += ma[i] || mb[i];
                differ += ma[i] != mb[i];
            }
            EXPECT_GT(differ * 8, either) << "forms " << a << " and " << b;
        }
}

}  // namespace
