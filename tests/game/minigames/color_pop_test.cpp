// The balloon and shape pop lessons, played as a child plays them: taps fed through engine::Input on
// what the screen tree shows drifting, judged against the target shown in the corner.
#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_tree.h"
#include "game/core/day_ids.h"
#include "game/minigames/color_pop/color_object_script.h"
#include "game/minigames/color_pop/color_pop_manager.h"
#include "game/minigames/color_pop/color_pop_panels.h"
#include "game/minigames/color_pop/pop_pictures.h"
#include "game/minigames/screen_confetti.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"
#include "tests/game/minigames/drawn_ui.h"

namespace {

using engine::GameObject;
using engine::ScreenNode;
using engine::ScreenRole;

struct Lesson {
    const char* name;
    int lesson;
    const char* tag;          // of the drifting objects
    ScreenRole target_role;   // of the target in the corner
    bool bursts;              // the pop shows the burst picture, else grows and fades
};
void PrintTo(const Lesson& l, std::ostream* os) { *os << l.name; }

const Lesson kBalloons{"balloons", game::lesson::BalloonPop, "balloon", ScreenRole::Balloon, true};
const Lesson kShapeTaps{"shapes", game::lesson::ShapeTap, "shape", ScreenRole::Image, false};

using test::ok_of;

// The lesson's panel opened as the dispatch opens lessons 10 and up: at the top level, at the
// classroom panel's place. The SoundManager gets a source, so the clips it plays can be heard.
struct PopGame {
    test::Classroom c;
    engine::Ref<GameObject> panel;
    engine::Ref<game::ColorPopManager> manager;

    explicit PopGame(const Lesson& l, int pool = 0, glm::vec2 screen_size = {1280.0f, 720.0f}) {
        c->service<engine::Screen>().size = screen_size;
        c->find("SoundManager")->add_component<engine::AudioSource>();
        c->random().seed(3);
        const engine::Prefab* prefab = game::activities().panel(l.lesson);
        EXPECT_NE(prefab, nullptr) << "lesson " << l.lesson << " is not in the catalogue";
        if (!prefab) return;
        panel = c->instantiate(*prefab, c.pospanel->transform().position(), glm::quat(1, 0, 0, 0));
        manager = panel->child(0)->get_component<game::ColorPopManager>();
        if (!manager) return;
        if (pool) manager->amountOfPoolObjects = pool;
        c.w.frame();  // the first frame: the game starts, the pool is made
    }

    engine::ScreenTree& screen() {
        c->service<engine::ScreenTree>().invalidate();
        return c->service<engine::ScreenTree>();
    }
    std::string target(const Lesson& l) {
        const ScreenNode* n = screen().first(l.target_role, "target");
        return n ? n->label : "";
    }
    float fill() const { return manager ? manager->fillBar->fill_amount() : -1.0f; }
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        for (const auto& p : c->service<engine::AudioMixer>().played())
            if (p.source != "Voice") out.push_back(p.clip);  // the voice speaks on top of the cues
        return out;
    }

    // Waits until `count` drifting objects a finger can tap, like the target or not, are well inside
    // the screen; empty if none came.
    std::vector<engine::Ref<GameObject>> wait_for(const Lesson& l, bool like_target, std::size_t count) {
        const std::string wanted = target(l);
        std::vector<engine::Ref<GameObject>> found;
        c.w.until([&] {
            found.clear();
            const glm::vec2 size = c->service<engine::Screen>().size;
            engine::ScreenTree& tree = screen();
            for (const ScreenNode* n : tree.all(ScreenRole::Balloon, l.tag)) {
                const glm::vec2 at = n->center();
                if (!n->enabled || !n->reachable || (n->label == wanted) != like_target) continue;
                if (at.x < 80.0f || at.y < 80.0f || at.x > size.x - 80.0f || at.y > size.y - 140.0f) continue;
                const ScreenNode* taker = tree.touched_at(at);
                if (taker && taker->object.get() == n->object.get()) found.push_back(n->object);
            }
            return found.size() >= count;
        }, 60 * 60);
        EXPECT_GE(found.size(), count) << "nothing " << (like_target ? "like" : "unlike") << " the target (" << wanted
                                       << ") drifted by";
        found.resize(std::min(found.size(), count));
        return found;
    }
    engine::Ref<GameObject> wait_for(const Lesson& l, bool like_target) {
        const auto found = wait_for(l, like_target, 1);
        return found.empty() ? engine::Ref<GameObject>() : found[0];
    }
    // A finger down and up on the object's centre; the press lands on the next frame.
    void tap(const engine::Ref<GameObject>& o) {
        if (!o) return;
        c->service<engine::Input>().tap(o->get_component<engine::RectTransform>()->screen_rect().center());
        c.w.frame();
    }
    void tap_settled(const Lesson& l, bool like_target) {
        tap(wait_for(l, like_target));
        c.w.seconds(0.4);  // the bar's animation takes a third of a second
    }
    std::vector<bool> pops() const {
        std::vector<bool> out;
        for (const auto* e : c.transcript.all("move")) {
            EXPECT_EQ(e->text("by"), "ColorPopManager");
            EXPECT_EQ(e->text("action"), "pop");
            out.push_back(ok_of(*e));
        }
        return out;
    }
};

class PopLessons : public ::testing::TestWithParam<Lesson> {};

// The tenth right tap in a row wins: the bar runs to full, confetti flies, both clips sound, and
// two seconds later the game hands back and its panel goes. No object is made during all of it.
TEST_P(PopLessons, TenRightTapsFillTheBarAndWinAndThePoolNeverGrows) {
    const Lesson& l = GetParam();
    engine::LogCapture log;
    PopGame g(l);
    const std::size_t objects = g.c->object_count();
    for (int i = 0; i < 9; ++i) {
        g.tap_settled(l, true);
        EXPECT_NEAR(g.fill(), 0.1f * static_cast<float>(i + 1), 1e-4f) << "after right tap " << i + 1;
    }
    EXPECT_FALSE(log.contains("Balloon Game Complete"));
    g.c->service<engine::AudioMixer>().clear_played();

    g.tap(g.wait_for(l, true));
    EXPECT_TRUE(log.contains("Balloon Game Complete"));
    EXPECT_TRUE(g.manager->confetti->playing());
    EXPECT_EQ(g.clips(), (std::vector<std::string>{"cheer", "pop"}));
    g.c.w.seconds(0.4);
    EXPECT_FLOAT_EQ(g.fill(), 1.0f);
    EXPECT_EQ(g.screen().first(ScreenRole::Image, "progress")->label, "100% full");
    EXPECT_EQ(g.c.completions_by("ColorPopManager"), 0u);
    g.c.w.seconds(1.5);
    EXPECT_EQ(g.c->object_count(), objects);

    g.c.w.seconds(0.2);
    EXPECT_EQ(g.c.completions_by("ColorPopManager"), 1u);
    g.c.w.frame();
    EXPECT_FALSE(g.panel);
    EXPECT_EQ(g.pops(), std::vector<bool>(10, true));
}

// The target in the corner is shown as the drifting objects of its kind are, in picture and words.
TEST_P(PopLessons, TheTargetShowsItsKindAsTheDriftingOnesDo) {
    const Lesson& l = GetParam();
    PopGame g(l);
    const ScreenNode* target = g.screen().first(l.target_role, "target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(g.screen().all(l.target_role, "target").size(), 1u);
    const engine::Ref<GameObject> like = g.wait_for(l, true);
    ASSERT_TRUE(like);
    EXPECT_EQ(like->get_component<game::ColorObjectScript>()->objectNo, g.manager->targetObject);
    EXPECT_EQ(like->get_component<engine::Image>()->sprite,
              g.manager->targets[static_cast<std::size_t>(g.manager->targetObject)]->get_component<engine::Image>()->sprite);
}

// A wrong tap on an empty bar leaves it empty, but the object still pops with its sound; on a bar
// with something in it, a wrong tap takes a tenth away.
TEST_P(PopLessons, WrongTapsPopButTakeATenthAwayNeverBelowEmpty) {
    const Lesson& l = GetParam();
    PopGame g(l);
    const engine::Ref<GameObject> wrong = g.wait_for(l, false);
    g.tap(wrong);
    EXPECT_EQ(g.clips(), std::vector<std::string>{"pop"});
    EXPECT_FALSE(wrong->get_component<game::ColorObjectScript>()->enabled());
    g.c.w.seconds(0.4);
    EXPECT_EQ(g.fill(), 0.0f);

    g.tap_settled(l, true);
    g.tap_settled(l, true);
    g.tap_settled(l, false);
    EXPECT_NEAR(g.fill(), 0.1f, 1e-4f);
    EXPECT_EQ(g.pops(), (std::vector<bool>{false, true, true, false}));
}

// A tapped object stops, takes no more taps, shows its pop, and goes back to the pool a second
// later; shown again, it looks as it did before (one that grew and faded comes back at 0.96 and
// opaque).
TEST_P(PopLessons, APoppedObjectStopsThenReturnsToThePoolLookingAsBefore) {
    const Lesson& l = GetParam();
    PopGame g(l);
    const engine::Ref<GameObject> o = g.wait_for(l, false);
    ASSERT_TRUE(o);
    auto* image = o->get_component<engine::Image>();
    const engine::SpriteRef picture = image->sprite;
    g.tap(o);
    const double popped_at = g.c->time().time;
    const glm::vec3 where = o->transform().local_position();
    g.tap(o);  // a second tap on it does nothing
    EXPECT_EQ(g.pops().size(), 1u);
    g.c.w.seconds(0.6);
    EXPECT_EQ(o->transform().local_position(), where);
    if (l.bursts) {
        EXPECT_EQ(image->sprite, game::color_pop::burst_sprite(o->get_component<game::ColorObjectScript>()->objectNo));
    } else {
        EXPECT_FLOAT_EQ(o->transform().local_scale().x, 1.5f);
        EXPECT_FLOAT_EQ(image->colour.a, 0.0f);
    }
    ASSERT_TRUE(g.c.w.until([&] { return !o->active_self(); }, 30));
    EXPECT_NEAR(g.c->time().time - popped_at, 1.0, 0.02);
    ASSERT_TRUE(g.c.w.until([&] { return o->active_self(); }));
    EXPECT_TRUE(o->get_component<game::ColorObjectScript>()->enabled());
    EXPECT_EQ(image->sprite, picture);
    EXPECT_EQ(o->transform().local_scale(), glm::vec3(l.bursts ? 1.0f : 0.96f));
    EXPECT_EQ(image->colour, glm::vec4(1.0f));
}

// The drifting balloons and shapes, with their pictures, strings and faces, read the right way up.
TEST_P(PopLessons, EverythingDriftingIsDrawnTheRightWayUp) {
    const Lesson& l = GetParam();
    PopGame g(l);
    ASSERT_TRUE(g.wait_for(l, true));
    const test::DrawnUi drawn(g.c.w.world());
    EXPECT_FALSE(drawn.quads.empty());
    drawn.expect_all_upright(l.name);
}

INSTANTIATE_TEST_SUITE_P(Lessons, PopLessons, ::testing::Values(kBalloons, kShapeTaps),
                         [](const auto& info) { return std::string(info.param.name); });

// After the winning tap, taps still pop and sound, but the bar only goes up, to full, and nothing
// wins again: a right tap while the bar is still below 0.95 or already past it, a wrong tap while it
// runs or once it is full.
TEST(ColorPop, AfterTheWinTapsStillPopButTheBarOnlyGoesUpAndThereIsOneWin) {
    struct Case {
        int frames;  // after the winning tap
        bool like_target;
    };
    for (const Case k : {Case{2, true}, Case{12, true}, Case{2, false}, Case{30, false}}) {
        SCOPED_TRACE(testing::Message() << (k.like_target ? "right" : "wrong") << " tap " << k.frames << " frames on");
        engine::LogCapture log;
        PopGame g(kBalloons);
        for (int i = 0; i < 9; ++i) g.tap_settled(kBalloons, true);
        const auto right = g.wait_for(kBalloons, true, 2);
        ASSERT_EQ(right.size(), 2u);
        const engine::Ref<GameObject> second = k.like_target ? right[1] : g.wait_for(kBalloons, false);
        ASSERT_TRUE(second);
        g.c->service<engine::AudioMixer>().clear_played();
        g.tap(right[0]);
        float before = g.fill();
        for (int f = 0; f < k.frames; ++f) {
            g.c.w.frame();
            ASSERT_GE(g.fill(), before) << "frame " << f;
            before = g.fill();
        }
        g.tap(second);
        EXPECT_FALSE(second->get_component<game::ColorObjectScript>()->enabled()) << "it pops";
        for (int f = 0; f < 30; ++f) {
            EXPECT_GE(g.fill(), before) << "frame " << f << " after the second tap";
            before = g.fill();
            g.c.w.frame();
        }
        EXPECT_FLOAT_EQ(g.fill(), 1.0f);
        EXPECT_EQ(g.clips(), (std::vector<std::string>{"cheer", "pop", "pop"}));
        EXPECT_EQ(g.pops().size(), 11u);
        EXPECT_EQ(g.pops().back(), k.like_target);
        std::size_t wins = 0;
        for (const auto& line : log.lines()) wins += line.text == "Balloon Game Complete";
        EXPECT_EQ(wins, 1u);
        g.c.w.seconds(2.5);
        EXPECT_EQ(g.c.completions_by("ColorPopManager"), 1u);
        EXPECT_FALSE(g.panel);
    }
}

// Each tap starts from the fill shown at that moment, so two right taps faster than the bar's
// animation gain less than two tenths.
TEST(ColorPop, TapsFasterThanTheBarGainLessThanATenthEach) {
    PopGame g(kBalloons);
    const auto two = g.wait_for(kBalloons, true, 2);
    ASSERT_EQ(two.size(), 2u);
    g.tap(two[0]);
    g.c.w.frames(4);
    g.tap(two[1]);
    g.c.w.seconds(0.4);
    EXPECT_GT(g.fill(), 0.1f);
    EXPECT_LT(g.fill(), 0.19f);
}

// Untouched objects drift from their start anchor to its paired end and vanish there, back into
// the pool, the bar untouched; a pool smaller than the screen can hold skips generation steps.
TEST(ColorPop, ObjectsThatReachTheirEndVanishAndASmallPoolSkipsSteps) {
    PopGame g(kBalloons, 3);
    ASSERT_EQ(g.manager->pooledObjects.size(), 3u);
    const std::size_t objects = g.c->object_count();
    std::size_t most_shown = 0;
    int arrivals = 0;
    std::vector<bool> was(3, false);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        g.c.w.frame();
        std::size_t shown = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject* o = g.manager->pooledObjects[i].get();
            const bool now = o->active_self();
            shown += now;
            if (was[i] && !now) {
                ++arrivals;
                const GameObject* end = o->get_component<game::ColorObjectScript>()->targetPosition.get();
                EXPECT_LT(glm::length(o->transform().local_position() - end->transform().local_position()), 0.1f);
            }
            was[i] = now;
        }
        most_shown = std::max(most_shown, shown);
    }
    EXPECT_EQ(most_shown, 3u);
    EXPECT_GE(arrivals, 3);
    // Twenty seconds give forty steps; three balloons taking five seconds or more each show at most
    // twelve times.
    EXPECT_LE(arrivals, 12);
    EXPECT_EQ(g.fill(), 0.0f);
    EXPECT_TRUE(g.c.transcript.all("move").empty());
    EXPECT_EQ(g.c->object_count(), objects);
}

// The first object comes 0.1 s after the game starts and one more every 0.5 s after that, in both
// lessons (nothing is shown before), while no object yet has reached its end.
TEST_P(PopLessons, TheFirstObjectComesAfterATenthOfASecondThenOneEveryHalfSecond) {
    const Lesson& l = GetParam();
    PopGame g(l);
    ASSERT_TRUE(g.manager);
    const double start = g.c->time().time;
    std::vector<double> came;
    std::size_t shown = 0;
    while (g.c->time().time - start < 1.7) {
        std::size_t now = 0;
        for (const auto& ref : g.manager->pooledObjects) now += ref && ref->active_in_hierarchy();
        for (; shown < now; ++shown) came.push_back(g.c->time().time - start);
        g.c.w.frame();
    }
    ASSERT_EQ(came.size(), 4u);
    for (std::size_t i = 0; i < came.size(); ++i) EXPECT_NEAR(came[i], 0.1 + 0.5 * static_cast<double>(i), 0.02) << i;
}

// At a wide and at a squarer screen, every shape shown is whole on the screen.
TEST(ColorPop, ShapesStayWholeOnScreen) {
    for (const glm::vec2 size : {glm::vec2(1280.0f, 720.0f), glm::vec2(1024.0f, 768.0f)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        PopGame g(kShapeTaps, 0, size);
        ASSERT_TRUE(g.manager);
        const engine::Rect screen{{-0.5f, -0.5f}, size + glm::vec2(1.0f)};
        for (int frame = 0; frame < 60 * 20; ++frame) {
            for (const auto& ref : g.manager->pooledObjects) {
                const GameObject* o = ref.get();
                if (!o || !o->active_in_hierarchy()) continue;
                const engine::Rect r = o->get_component<engine::RectTransform>()->screen_rect();
                ASSERT_TRUE(screen.contains(r.min) && screen.contains(r.max()))
                    << o->name() << " at " << r.min.x << "," << r.min.y << " frame " << frame;
            }
            g.c.w.frame();
        }
    }
}

}  // namespace
