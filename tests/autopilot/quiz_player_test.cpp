#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/quiz_player.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"
#include "game/minigames/arithmetic/arithmetic_quiz.h"
#include "game/minigames/arithmetic/fruit_count_quiz.h"
#include "game/minigames/arithmetic/mutipication.h"
#include "game/minigames/arithmetic/quiz_buttons.h"
#include "tests/support/test_world.h"

namespace {

// Watches from inside the frame: every press of an answer button must be a pointer release that
// came through engine::Input, and is judged against the quiz's own answer.
struct TapSpy : engine::Component {
    std::vector<engine::Ref<engine::Button>> buttons;
    std::function<int()> answer;
    std::string taps;        // "R" right, "W" wrong, in order
    int input_releases = 0;  // pointer releases on an answer button that Input reported
    int clicks = 0;          // clicks the buttons heard

    void update() override {
        engine::Input& in = world().service<engine::Input>();
        if (!in.pointer_up()) return;
        for (auto& b : buttons)
            if (b && b->game_object().get_component<engine::RectTransform>()->contains_screen_point(in.pointer_position())) {
                ++input_releases;
                taps += game::quiz::label(b.get()) == std::to_string(answer()) ? "R" : "W";
            }
    }
};

struct QuizCase {
    const char* name;
    engine::Prefab (*panel)();
    float wrong_first_chance;
    const char* taps;
};
void PrintTo(const QuizCase& c, std::ostream* os) { *os << c.name; }

class QuizPlayerPlays : public ::testing::TestWithParam<QuizCase> {};

TEST_P(QuizPlayerPlays, TapsTheAnswerButtonThroughInputUntilThePanelCloses) {
    const QuizCase c = GetParam();
    engine::LogCapture quiet;  // no school scene here: the quiz logs that nobody hears its end
    test::TestWorld w;
    w->random().seed(7);
    engine::Canvas* canvas = engine::create_canvas(w.world(), "Canvas");
    engine::RectTransform* pospanel = engine::create_ui_object(w.world(), "POSPANEL", &canvas->game_object());
    pospanel->fill_parent();
    w.frame();
    // As the classroom dispatch places a lesson's panel: at the classroom panel, as its child.
    engine::GameObject* panel = w->instantiate(c.panel(), pospanel->transform().position(), glm::quat(1, 0, 0, 0),
                                               &pospanel->game_object());
    engine::Ref<engine::GameObject> panel_ref = panel->ref();

    auto& pilot = w->service<autopilot::Autopilot>();
    pilot.set_seed(3);
    pilot.player<autopilot::QuizPlayer>()->wrong_first_chance = c.wrong_first_chance;

    auto* spy = w->create("spy")->add_component<TapSpy>();
    if (auto* q = panel->get_component_in_children<game::FruitCountQuiz>()) {
        spy->buttons = q->buttons;
        spy->answer = [q] { return q->min; };
    } else {
        auto* m = panel->get_component_in_children<game::Mutipication>();
        ASSERT_NE(m, nullptr);
        spy->buttons = m->buttons;
        spy->answer = [m] { return m->add; };
    }
    for (auto& b : spy->buttons) b->on_click.add([spy] { ++spy->clicks; });

    ASSERT_TRUE(w.until([&] { return !panel_ref; }, 60 * 30)) << "taps so far: " << spy->taps;
    EXPECT_EQ(spy->taps, c.taps);
    EXPECT_EQ(spy->clicks, spy->input_releases);
    EXPECT_EQ(pilot.hand().taps(), static_cast<long long>(spy->taps.size()));
}

INSTANTIATE_TEST_SUITE_P(Panels, QuizPlayerPlays,
                         ::testing::Values(QuizCase{"addition", game::make_addition_panel, 0.0f, "RR"},
                                           QuizCase{"subtraction", game::make_subtraction_panel, 0.0f, "RR"},
                                           QuizCase{"multiplication", game::make_multiplication_panel, 0.0f, "RR"},
                                           QuizCase{"addition_wrong_first", game::make_addition_panel, 1.0f, "WRWR"},
                                           QuizCase{"multiplication_wrong_first", game::make_multiplication_panel,
                                                    1.0f, "WRWR"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Read off the screen's marked texts alone: the operands left to right, the sign between them, and
// whether the question is open.
TEST(QuizReading, ReadsTheQuestionFromTheBoard) {
    const struct {
        engine::Prefab (*make)();
        char sign;
    } boards[] = {{game::make_subtraction_panel, '-'}, {game::make_addition_panel, '+'},
                  {game::make_multiplication_panel, 'x'}};
    for (const auto& [make, sign] : boards) {
        SCOPED_TRACE(sign);
        test::TestWorld w;
        engine::Canvas* canvas = engine::create_canvas(w.world(), "Canvas");
        w.frame();  // the canvas is laid out: its middle is where the classroom puts a board
        engine::GameObject* panel =
            w->instantiate(make(), canvas->transform().position(), glm::quat(1, 0, 0, 0), &canvas->game_object());
        w.frame();
        auto& screen = w->service<engine::ScreenTree>();
        auto question = autopilot::read_quiz(screen);
        ASSERT_TRUE(question.has_value());
        EXPECT_EQ(question->sign, sign);
        EXPECT_TRUE(question->open);
        auto* q = panel->get_component_in_children<game::ArithmeticQuiz>();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(question->first, std::stoi(q->text1->text));
        auto* fruit = dynamic_cast<game::FruitCountQuiz*>(q);
        EXPECT_EQ(question->answer(), fruit ? fruit->min : dynamic_cast<game::Mutipication*>(q)->add);

        // While an answer is celebrated its buttons cannot be pressed: the question is closed.
        for (auto& b : q->buttons) b->interactable = false;
        screen.invalidate();
        ASSERT_TRUE(autopilot::read_quiz(screen).has_value());
        EXPECT_FALSE(autopilot::read_quiz(screen)->open);
        // Operands that cannot be read are no question: the player waits instead of guessing.
        q->text1->text = "seven";
        screen.invalidate();
        EXPECT_FALSE(autopilot::read_quiz(screen).has_value());
    }
}

}  // namespace
