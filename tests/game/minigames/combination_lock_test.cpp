// The combination lock, played as a child plays it: the dial and the handle are turned by drags (a
// press, moves over several frames, a release, all through engine::Input), the confirm button is
// pressed with a finger, and what is on screen is read from the screen tree.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/text.h"
#include "game/core/day_ids.h"
#include "game/core/saved_state.h"
#include "game/minigames/lock/combination_lock_manager.h"
#include "game/minigames/lock/lock_panel.h"
#include "game/minigames/lock/lock_system.h"
#include "game/minigames/lock/rotate_obj.h"
#include "game/minigames/screen_confetti.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

using engine::GameObject;
using engine::ScreenNode;
using engine::ScreenRole;

// The angle of a vector as the eye sees it. Screen y grows downwards, so it is negated: a point
// straight above the centre, (0, -10), gives 90 and not -90. Results lie between -180 and 180.
float seen_degrees(glm::vec2 v) { return glm::degrees(std::atan2(-v.y, v.x)); }

// The reverse of seen_degrees: the same negated y puts 90 degrees above the centre, so an angle
// read by one can be fed to the other.
glm::vec2 on_circle(glm::vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + radius * glm::vec2(std::cos(a), -std::sin(a));
}

double seen_degrees_exact(glm::dvec2 v) { return glm::degrees(std::atan2(-v.y, v.x)); }

// The turn from `from` to `to`, taken the way round nearest to `about`.
double shortest_exact(double from, double to, double about) {
    double d = to - from;
    while (d - about > 180.0) d -= 360.0;
    while (d - about < -180.0) d += 360.0;
    return d;
}

// The signed turn from one angle to another by the nearer way, above -180 and up to 180. From 170
// to -170 the plain difference is -340, which becomes 20: a small step counter-clockwise instead
// of nearly a full turn back.
float shortest(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

using test::ok_of;

// The lesson's panel opened as the dispatch opens a panel of lesson 10 or later (at the classroom
// panel's place, at the top level), with one combination to draw from, and a finger on it.
struct LockGame {
    engine::LogCapture quiet;  // a click and a log line for every number passing the pointer
    test::Classroom c;
    engine::Ref<GameObject> panel;
    // Plain pointers into the panel, usable while it exists. Once the panel has been destroyed,
    // tests should look at the panel reference and the transcript instead.
    game::CombinationLockManager* manager = nullptr;
    game::LockSystem* lock = nullptr;
    glm::vec2 finger{0.0f};

    explicit LockGame(const char* combination = "3 7 1") {
        const engine::Prefab* lesson = game::activities().panel(game::lesson::CombinationLock);
        EXPECT_NE(lesson, nullptr) << "lesson 14 is not in the catalogue";
        if (!lesson) return;
        panel = c->instantiate(*lesson, c.pospanel->transform().position(), glm::quat(1, 0, 0, 0))->ref();
        manager = panel->get_component_in_children<game::CombinationLockManager>();
        lock = panel->get_component_in_children<game::LockSystem>();
        lock->randomCombinations = {combination};
        lock->set_enabled(false);
        lock->set_enabled(true);  // draws again, from the one combination
        c.w.frames(2);
    }

    engine::Input& input() { return c->service<engine::Input>(); }
    engine::ScreenTree& screen() {
        c->service<engine::ScreenTree>().invalidate();
        return c->service<engine::ScreenTree>();
    }
    // Returns the first node with this role and tag, and with this label if one is given, or null.
    // The lookup refreshes the tree, so fetch a node again after a frame instead of keeping it.
    const ScreenNode* node(ScreenRole role, const char* tag, const char* label = nullptr) {
        for (const ScreenNode* n : screen().all(role, tag))
            if (!label || n->label == label) return n;
        return nullptr;
    }
    // When nothing matches, the failure is recorded and the origin returned, so the test carries
    // on without following a null pointer.
    glm::vec2 at(ScreenRole role, const char* tag, const char* label = nullptr) {
        const ScreenNode* n = node(role, tag, label);
        EXPECT_NE(n, nullptr) << "nothing on screen is a " << tag << " " << (label ? label : "");
        return n ? n->center() : glm::vec2(0.0f);
    }

    GameObject* dial() const { return manager->combinationLock->find_child("Dial"); }
    GameObject* roller() const { return manager->roller.get(); }
    // Needs the dial on screen, as the node is used unchecked. Once the safe has taken over there
    // is no such node.
    std::string reading() { return node(ScreenRole::Dial, "dial")->label; }

    void press(glm::vec2 p) {
        finger = p;
        input().feed_pointer_press(p, true);
        c.w.frame();
    }
    void move(glm::vec2 p) {
        finger = p;
        input().feed_pointer_move(p, true);
        c.w.frame();
    }
    void release() {
        input().feed_pointer_release(finger, true);
        c.w.frame();
    }
    // A drag from `from` round `centre` by `degrees` (counter-clockwise as seen), in steps of at most
    // 4 degrees a frame, so no mark slips past the pointer between two frames.
    // The last move is placed in double precision; returns the turn between the press and the last
    // move, worked out in double from the two finger positions as they went in.
    double turn(glm::vec2 centre, glm::vec2 from, double degrees) {
        const glm::dvec2 c(centre), f(from);
        const double radius = glm::distance(f, c), start = seen_degrees_exact(f - c);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(degrees) / 4.0)));
        press(from);
        for (int i = 1; i < steps; ++i)
            move(on_circle(centre, static_cast<float>(radius), static_cast<float>(start + degrees * i / steps)));
        const double end = glm::radians(start + degrees);
        const glm::vec2 last(c + radius * glm::dvec2(std::cos(end), -std::sin(end)));
        move(last);
        release();
        return shortest_exact(start, seen_degrees_exact(glm::dvec2(last) - c), degrees);
    }
    // Takes the number where it is on the dial and drags it up under the pointer.
    void turn_to(const char* number) {
        const glm::vec2 centre = at(ScreenRole::Dial, "dial"), mark = at(ScreenRole::Text, "mark", number);
        turn(centre, mark, shortest(seen_degrees(mark - centre), seen_degrees(at(ScreenRole::Image, "pointer") - centre)));
    }
    // Half a step on from the number under the pointer: no number sits there.
    void turn_between() {
        const glm::vec2 centre = at(ScreenRole::Dial, "dial");
        turn(centre, at(ScreenRole::Image, "pointer"), 18.0f);
    }
    void confirm() {
        press(at(ScreenRole::Button, "confirm"));
        release();
    }
    void enter(const std::string& numbers) {
        for (std::size_t i = 0; i < numbers.size(); i += 2) {
            const std::string n(1, numbers[i]);
            if (n == "-") turn_between();
            else turn_to(n.c_str());
            confirm();
        }
    }
    // Runs out the second of confetti: the safe is shown.
    void open_the_dial(const char* combination = "3 7 1") {
        enter(combination);
        c.w.seconds(1.1);
    }
    // Drags the handle's knob round the handle's centre by `degrees`.
    // The handle rests at 0 with the knob on its right, so the turn returned is where it points.
    double turn_handle(double degrees) { return turn(at(ScreenRole::Dial, "handle"), at(ScreenRole::Image, "knob"), degrees); }

    // Boils the "number" moves down to one letter apiece in the order they happened: R for
    // accepted, W for refused. A right, a wrong and a right number give "RWR".
    std::string numbers_noted() const {
        std::string out;
        for (const auto* e : c.transcript.all("move"))
            if (e->text("action") == "number") {
                EXPECT_EQ(e->text("by"), "LockSystem");
                out += ok_of(*e) ? 'R' : 'W';
            }
        return out;
    }
    std::size_t opens_noted() const {
        std::size_t n = 0;
        for (const auto* e : c.transcript.all("move")) n += e->text("action") == "open" && e->text("by") == "CombinationLockManager";
        return n;
    }
    std::size_t cues(const char* cue) const {
        const auto all = c.cues();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), cue));
    }
};

TEST(CombinationLock, ThePanelIsATopLevelCanvasOverTheClassroomWithTheDialStageAndItsHintShown) {
    LockGame g;
    ASSERT_NE(g.manager, nullptr);
    ASSERT_NE(g.lock, nullptr);
    // The manager sits on the panel's first child and not on its root, which is why the fixture
    // searches the children for it.
    EXPECT_EQ(g.panel->child(0), &g.manager->game_object());
    auto* canvas = g.panel->get_component<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->is_root());
    EXPECT_GT(canvas->sort_order, 5) << "the classroom canvas would cover it";
    EXPECT_LT(canvas->sort_order, 10) << "it would cover the objective bar";

    EXPECT_TRUE(g.manager->combinationLock->active_self());
    EXPECT_TRUE(g.manager->combinationLockUI->active_self());
    EXPECT_FALSE(g.manager->locker->active_self());
    EXPECT_TRUE(g.manager->lockerButtonTutorial->active_self());
    EXPECT_FALSE(g.manager->lockerRollerTutorial->active_self());
    EXPECT_FALSE(g.manager->combinationLockTutorial->active_self());
    EXPECT_FALSE(g.manager->canRotateRoller);
    ASSERT_NE(g.roller(), nullptr);
    // The handle starts switched off in two ways, by the manager's flag and by its disabled
    // component; both change when the safe takes over.
    EXPECT_FALSE(g.roller()->get_component<game::RotateObj>()->enabled());

    // The combination on the card, one number a box; the dial shows 0 to 9, each big and apart.
    std::vector<std::string> shown;
    auto targets = g.screen().all(ScreenRole::Text, "combination");
    // Sorted by horizontal position, so the check follows the order in which a child reads the
    // boxes and not the order of the tree.
    std::sort(targets.begin(), targets.end(), [](auto* a, auto* b) { return a->center().x < b->center().x; });
    for (const ScreenNode* n : targets) shown.push_back(n->label);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "7", "1"}));
    EXPECT_EQ(g.lock->targetCombinationText->text, "3 7 1");

    const auto marks = g.screen().all(ScreenRole::Text, "mark");
    std::set<std::string> numbers;
    for (const ScreenNode* m : marks) {
        SCOPED_TRACE(m->label);
        numbers.insert(m->label);
        EXPECT_GE(m->rect.size.x, 88.0f);
        EXPECT_GE(m->rect.size.y, 88.0f);
        EXPECT_TRUE(m->reachable);
        const engine::Rect screen{{0.0f, 0.0f}, {1280.0f, 720.0f}};
        EXPECT_TRUE(screen.contains(m->rect.min) && screen.contains(m->rect.max()));
        for (const ScreenNode* o : marks) {
            if (o == m) continue;
            // Centres must lie at least one mark's width apart, so a finger aimed at one number
            // does not land on the next.
            EXPECT_GE(glm::distance(o->center(), m->center()), m->rect.size.x);
        }
    }
    EXPECT_EQ(numbers, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    const ScreenNode* confirm = g.node(ScreenRole::Button, "confirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_GE(confirm->rect.size.y, 88.0f);
    EXPECT_TRUE(confirm->reachable);
    // Nothing has been turned: 0 sits under the pointer and shows in the dial's middle.
    EXPECT_EQ(g.reading(), "0");
    EXPECT_EQ(g.lock->currentNumber->text, "0");
}

// Wherever the dial comes to rest on a number, the numbers stand apart and the pointer's ring
// frames the one it reads: all of it, and nothing of its neighbours.
TEST(CombinationLock, TheRingFramesTheNumberUnderThePointerAndNoOther) {
    LockGame g;
    for (const char* number : {"0", "3", "7", "9"}) {
        SCOPED_TRACE(number);
        // 0 is already under the pointer when the dial appears, so the first round checks the dial
        // untouched.
        if (std::string(number) != "0") g.turn_to(number);
        ASSERT_EQ(g.reading(), number);
        const ScreenNode* ring = g.node(ScreenRole::Image, "pointer");
        ASSERT_NE(ring, nullptr);
        const auto marks = g.screen().all(ScreenRole::Text, "mark");
        // Exactly ten marks have to be there; with some missing, the checks against neighbours
        // below could pass without testing anything.
        ASSERT_EQ(marks.size(), 10u);
        for (const ScreenNode* m : marks) {
            SCOPED_TRACE(m->label);
            for (const ScreenNode* o : marks) {
                if (o != m) {
                    EXPECT_FALSE(m->rect.overlaps(o->rect)) << "with " << o->label;
                }
            }
            if (m->label == number) {
                EXPECT_TRUE(ring->rect.contains(m->rect.min) && ring->rect.contains(m->rect.max()));
            } else {
                EXPECT_FALSE(ring->rect.overlaps(m->rect)) << "the ring reaches a neighbour";
            }
        }
    }
}

TEST(CombinationLock, EveryCombinationIsThreeDifferentNumbersOfTheDial) {
    ASSERT_FALSE(game::lock_combinations().empty());
    for (const std::string& c : game::lock_combinations()) {
        SCOPED_TRACE(c);
        // Five characters are three digits and two spaces. This stops the round before the
        // indexing below if a string is shorter. enter() relies on the same layout.
        ASSERT_EQ(c.size(), 5u);
        // The casts matter because isdigit is undefined for negative values, which a plain char
        // can hold.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c[0])) && c[1] == ' ' &&
                    std::isdigit(static_cast<unsigned char>(c[2])) && c[3] == ' ' &&
                    std::isdigit(static_cast<unsigned char>(c[4])));
        EXPECT_EQ(std::set<char>({c[0], c[2], c[4]}).size(), 3u);
    }
}

TEST(CombinationLock, TheDialFollowsTheFingerKeepingItsGripAndStopsWhileTheFingerIsOffIt) {
    LockGame g;
    const glm::vec2 centre = g.at(ScreenRole::Dial, "dial");
    const glm::vec2 four = g.at(ScreenRole::Text, "mark", "4");
    const float radius = glm::distance(four, centre), start = seen_degrees(four - centre);
    GameObject* dial = g.dial();
    const float before = game::screen_angle(dial->transform());

    g.press(four);
    // Taking hold must not make the dial jump to the finger; the grip is an offset that the later
    // moves build on.
    EXPECT_FLOAT_EQ(game::screen_angle(dial->transform()), before) << "a press alone turns nothing";
    for (int i = 1; i <= 10; ++i) g.move(on_circle(centre, radius, start + 5.0f * static_cast<float>(i)));
    // Ten moves of 5 degrees make 50, and the dial has turned by the same amount.
    EXPECT_NEAR(game::screen_angle(dial->transform()), before + 50.0f, 0.01f);
    EXPECT_LT(glm::distance(g.at(ScreenRole::Text, "mark", "4"), g.finger), 1.0f) << "the number left the finger";

    // Off the dial the turning stops; back over it, it follows again.
    const float held = game::screen_angle(dial->transform());
    // A radius of 400 pixels lies outside the dial, so these two moves must leave its angle alone
    // although the finger is still down.
    g.move(on_circle(centre, 400.0f, start + 90.0f));
    g.move(on_circle(centre, 400.0f, start + 120.0f));
    EXPECT_NEAR(game::screen_angle(dial->transform()), held, 0.01f);
    // Coming back at 70 degrees brings the dial to 70, not to 50 plus some part of the way. The
    // angle follows from the original grip, so what was missed off the dial is caught up at once.
    g.move(on_circle(centre, radius, start + 70.0f));
    EXPECT_NEAR(game::screen_angle(dial->transform()), before + 70.0f, 0.01f);
    g.release();

    // A press that begins off the dial does not take hold of it when the finger slides over it.
    const float after = game::screen_angle(dial->transform());
    // The mirror case: pressed outside first, then moved across the dial. What counts is where the
    // press began, not where the finger is later.
    g.press(on_circle(centre, 400.0f, 0.0f));
    for (int i = 1; i <= 5; ++i) g.move(on_circle(centre, radius, 10.0f * static_cast<float>(i)));
    g.release();
    EXPECT_NEAR(game::screen_angle(dial->transform()), after, 0.01f);
}

TEST(CombinationLock, EachNumberPassingThePointerClicksAndShowsAndNoneShowsBetweenThem) {
    LockGame g;
    // Taken as a baseline so that the counts below hold just the clicks caused by turning.
    const std::size_t at_start = g.cues("buttonplay_fun");  // 0 came under the pointer as the dial appeared
    g.turn_to("3");  // 1, 2 and 3 pass under the pointer on the way
    EXPECT_EQ(g.cues("buttonplay_fun"), at_start + 3);
    EXPECT_EQ(g.reading(), "3");
    EXPECT_EQ(g.lock->currentNumber->text, "3");
    // Half a step further shows nothing and adds no click: the click belongs to a number arriving
    // at the pointer, not to one leaving it.
    g.turn_between();
    EXPECT_EQ(g.reading(), "");
    EXPECT_EQ(g.lock->currentNumber->text, "");
    EXPECT_EQ(g.cues("buttonplay_fun"), at_start + 3);
    // From halfway between 3 and 4 to 8 is four and a half steps, 162 degrees, still the nearer
    // way, so the dial keeps its direction. Going to 9 would be 198 degrees and would turn it
    // back. The five new clicks bring the total to 8.
    g.turn_to("8");  // on the same way round: 4, 5, 6, 7 and 8
    EXPECT_EQ(g.reading(), "8");
    EXPECT_EQ(g.cues("buttonplay_fun"), at_start + 8);
}

// One way of entering numbers, with what the lock should make of it.
struct Entering {
    const char* name;
    const char* numbers;  // turned to and confirmed in turn; "-" is half a step off any number
    const char* noted;    // the "number" moves: R accepted, W not
    int added;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const Entering& e, std::ostream* os) { *os << e.name; }

class CombinationLockEntering : public ::testing::TestWithParam<Entering> {};

TEST_P(CombinationLockEntering, OnlyTheNextNumberDueIsTakenAndShownAsEntered) {
    const Entering& e = GetParam();
    LockGame g("3 7 1");
    g.enter(e.numbers);
    EXPECT_EQ(g.numbers_noted(), e.noted);
    EXPECT_EQ(g.lock->addedNumbers, e.added);
    EXPECT_EQ(g.cues("SOUND_fun"), static_cast<std::size_t>(e.added)) << "one right-answer cue per number taken";

    const std::vector<std::string> due{"3", "7", "1"};
    std::string player;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto k = static_cast<std::size_t>(i);
        const bool taken = i < e.added;
        EXPECT_EQ(g.lock->targetCombinationTexts[k]->text, due[k]);
        EXPECT_EQ(g.lock->targetCombinationTexts[k]->colour,
                  taken ? g.lock->completedColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(g.lock->completedTicks[k]->active_self(), taken) << "a tick beside each number taken";
        EXPECT_EQ(g.lock->playerCombinationTexts[k]->text, taken ? due[k] : "");
        if (taken) player += (player.empty() ? "" : " ") + due[k];
    }
    EXPECT_EQ(g.lock->playerCombinationText->text, player);
    // A child sees which numbers are in: the screen tree marks them selected.
    int selected = 0;
    for (const ScreenNode* n : g.screen().all(ScreenRole::Text, "combination")) selected += n->selected;
    EXPECT_EQ(selected, e.added);
}

// In "3 9 7" the 9 is refused but costs nothing, so the 7 is still taken: RWR. In "3 3" the second
// 3 is refused because 7 is due. A confirm between numbers notes nothing, and neither does one
// after the third, although the dial is still on screen then.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CombinationLockEntering,
    ::testing::Values(Entering{"NothingUnderThePointer", "-", "", 0}, Entering{"ALaterNumberFirst", "7", "W", 0},
                      Entering{"TheFirstNumber", "3", "R", 1}, Entering{"TheFirstTwice", "3 3", "RW", 1},
                      Entering{"TheSecondAfterAWrongOne", "3 9 7", "RWR", 2},
                      Entering{"AllThreeInOrder", "3 7 1", "RRR", 3},
                      Entering{"ConfirmingAfterTheThird", "3 7 1 1 -", "RRR", 3}),
    [](const ::testing::TestParamInfo<Entering>& i) { return std::string(i.param.name); });

TEST(CombinationLock, TheThirdNumberPlaysConfettiAndAGameSecondLaterTheSafeTakesOverEvenAfterAPause) {
    engine::LogCapture log;
    LockGame g;
    g.enter("3 7 1");
    EXPECT_TRUE(g.manager->confetti->playing());
    g.c->time().time_scale = 0.0f;  // paused: the second does not pass
    g.c.w.seconds(3.0);
    EXPECT_TRUE(g.manager->combinationLock->active_self());
    EXPECT_FALSE(g.manager->locker->active_self());
    g.c->time().time_scale = 1.0f;
    // The three paused seconds count for nothing, so 0.9 leaves the dial in place and 0.2 more
    // passes the one-second mark.
    g.c.w.seconds(0.9);
    EXPECT_FALSE(g.manager->locker->active_self());
    g.c.w.seconds(0.2);
    EXPECT_TRUE(log.contains("Correct Value"));
    EXPECT_FALSE(g.manager->combinationLock->active_self());
    EXPECT_FALSE(g.manager->combinationLockUI->active_self());
    EXPECT_TRUE(g.manager->locker->active_self());
    // The change of stage brings the handle to life: flag and component go on together, and the
    // hint for the handle replaces the one for the button.
    EXPECT_TRUE(g.manager->canRotateRoller);
    EXPECT_TRUE(g.roller()->get_component<game::RotateObj>()->enabled());
    EXPECT_TRUE(g.manager->lockerRollerTutorial->active_self());
    EXPECT_FALSE(g.manager->lockerButtonTutorial->active_self());
    EXPECT_EQ(g.node(ScreenRole::Dial, "dial"), nullptr);
    const ScreenNode* knob = g.node(ScreenRole::Image, "knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_GE(knob->rect.size.x, 88.0f);
    EXPECT_TRUE(knob->reachable);
}

// The lock takes three numbers and then compares. With "3 7 1 4" as the target, 3, 7 and 1 each
// match as they come, but the entry as a whole does not, so the lock clears it.
TEST(CombinationLock, ACombinationThatIsNotThreeNumbersIsNeverMatchedAndStartsOverWithWrong) {
    engine::LogCapture log;
    LockGame g("3 7 1 4");
    g.enter("3 7 1");
    EXPECT_TRUE(log.contains("Wrong Value"));
    EXPECT_EQ(g.lock->currentNumber->text, "Wrong!");
    EXPECT_EQ(g.lock->addedNumbers, 0);
    EXPECT_EQ(g.lock->playerCombinationText->text, "");
    for (const auto& t : g.lock->playerCombinationTexts) EXPECT_EQ(t->text, "");
    // Longer than the one-second wait that follows a right combination, so a safe that opened all
    // the same would be seen.
    g.c.w.seconds(1.5);
    EXPECT_FALSE(g.manager->locker->active_self());
    g.enter("3");
    EXPECT_EQ(g.lock->addedNumbers, 1) << "the first number is due again";
}

struct HandleTurn {
    const char* name;
    double degrees;  // dragged from 0, counter-clockwise as seen when positive
    bool opens;
};
void PrintTo(const HandleTurn& h, std::ostream* os) { *os << h.name; }

class CombinationLockHandle : public ::testing::TestWithParam<HandleTurn> {};

// The handle is dragged by its knob; where it points is worked out here from the finger's path
// alone, and the lock must take that angle, to the thousandth of a degree it reads to. The edges
// are reached from outside the range (190 clockwise from 0), so the drag never passes through it.
TEST_P(CombinationLockHandle, TheSafeOpensOnlyWithTheHandleStrictlyBetween170And190Degrees) {
    const HandleTurn& h = GetParam();
    LockGame g;
    g.open_the_dial();
    const double turned = g.turn_handle(h.degrees);
    ASSERT_NEAR(turned, h.degrees, 0.0001) << "the finger did not go where it was sent";
    // An opened handle turns no further, so a drag that enters the range before its last move
    // (steps are at most 4 degrees) leaves it where it entered.
    if (!h.opens || std::abs(h.degrees) < 174.0) {
        const double expected = std::fmod(turned + 360.0, 360.0);
        EXPECT_NEAR(game::screen_angle(g.roller()->transform()), expected, 0.0006) << "the lock reads another angle";
    }
    g.c.w.frame();
    EXPECT_EQ(g.opens_noted(), h.opens ? 1u : 0u);
    EXPECT_EQ(g.manager->canRotateRoller, !h.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, CombinationLockHandle,
    ::testing::Values(HandleTurn{"NotFarEnough", 165.0, false}, HandleTurn{"JustIn", 172.0, true},
                      HandleTurn{"HalfATurn", 180.0, true}, HandleTurn{"TheOtherWayRoundJustIn", -172.0, true},
                      HandleTurn{"TheOtherWayRoundNotFarEnough", -165.0, false}, HandleTurn{"AQuarter", 90.0, false},
                      // Within half a thousandth of an edge the lock reads the edge itself, which does not open.
                      HandleTurn{"At170", 170.0002, false}, HandleTurn{"At190", -170.0002, false},
                      HandleTurn{"TwoThousandthsPast170", 170.002, true},
                      HandleTurn{"TwoThousandthsShortOf190", -170.002, true}),
    [](const ::testing::TestParamInfo<HandleTurn>& i) { return std::string(i.param.name); });

TEST(CombinationLock, AHandleAlreadyInTheOpeningRangeOpensTheSafeOnTheFrameAfterItGoesLive) {
    LockGame g;
    // Turned while the safe is still hidden, so the angle is already right before the handle
    // counts for anything.
    game::set_screen_angle(g.roller()->transform(), 180.0f);
    g.enter("3 7 1");
    // Stops at the first frame that shows the safe. Running on for a fixed time would go past the
    // moment the next two checks look at.
    ASSERT_TRUE(g.c.w.until([&] { return g.manager->locker->active_self(); }, 120));
    EXPECT_EQ(g.opens_noted(), 0u);
    g.c.w.frame();
    EXPECT_EQ(g.opens_noted(), 1u);
}

TEST(CombinationLock, OpeningTheSafeCheersAndTwoGameSecondsLaterHandsBackAndRemovesThePanel) {
    engine::LogCapture log;
    LockGame g;
    g.open_the_dial();
    g.turn_handle(180.0);
    EXPECT_EQ(g.opens_noted(), 1u);
    EXPECT_TRUE(log.contains("SafeOpened"));
    EXPECT_TRUE(log.contains("mini game success"));
    EXPECT_EQ(g.c->service<engine::PreferencesStore>().get_int(game::keys::FirstTimeCombinationLock), 1);
    EXPECT_EQ(g.cues("victoryClip"), 1u);
    EXPECT_TRUE(g.manager->confetti->playing());
    EXPECT_TRUE(g.manager->lockerInside->active_self()) << "the safe shows what it holds";
    EXPECT_EQ(g.node(ScreenRole::Dial, "handle"), nullptr);

    g.c->time().time_scale = 0.0f;
    g.c.w.seconds(4.0);
    EXPECT_EQ(g.c.completions_by("CombinationLockManager"), 0u);
    g.c->time().time_scale = 1.0f;
    g.c.w.seconds(1.8);
    EXPECT_EQ(g.c.completions_by("CombinationLockManager"), 0u);
    g.c.w.seconds(0.3);
    EXPECT_EQ(g.c.completions_by("CombinationLockManager"), 1u);
    g.c.w.frame();
    EXPECT_FALSE(g.panel) << "the panel is destroyed";
    EXPECT_EQ(g.opens_noted(), 1u);
}

}  // namespace
