#include "game/minigames/arithmetic/arithmetic_panels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/minigames/arithmetic/addition.h"
#include "game/minigames/arithmetic/mutipication.h"
#include "game/minigames/arithmetic/subtraction.h"

namespace game {

namespace {

using engine::GameObject;

// One picture per fruit set. build_fruit_sets indexes this with 0 to 9 and FruitCountQuiz draws
// its set number from the same range, so the array, that loop and that draw must change together.
constexpr std::array<const char*, 10> kFruitEmoji = {"emoji:🍎", "emoji:🍌", "emoji:🍓", "emoji:🍊", "emoji:🍇",
                                                     "emoji:🍐", "emoji:🍒", "emoji:🍉", "emoji:🥝", "emoji:🍑"};

const glm::vec4 kFrame{1.0f, 0.62f, 0.20f, 1.0f};     // warm orange frame
const glm::vec4 kBoard{0.85f, 0.95f, 1.0f, 1.0f};     // light sky blue board
const glm::vec4 kInk{0.16f, 0.20f, 0.42f, 1.0f};      // navy
const glm::vec4 kFirst{0.93f, 0.27f, 0.33f, 1.0f};    // the operands get their own colours
const glm::vec4 kSecond{0.15f, 0.52f, 0.90f, 1.0f};
const glm::vec4 kSign{0.60f, 0.30f, 0.80f, 1.0f};

// Anchors are fractions of the parent: {0.2, 0} to {0.4, 1} is the second fifth of its width at
// full height.
GameObject* stretched(GameObject& parent, const std::string& name, glm::vec2 anchor_min, glm::vec2 anchor_max) {
    return ui_kit::add_stretched(parent.world(), name, &parent, anchor_min, anchor_max);
}

// A rounded face of one colour with a darker rim.
engine::SpriteRef answer_face(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return ui_kit::rimmed_sprite(64, 64, 18.0f, 4.0f, r, g, b, 0.8f);
}

// The empty answer slot: a near-white box with a dashed navy border, so it reads as a space to fill
// and not as a fifth button.
engine::SpriteRef slot_face() {
    constexpr int kW = 96, kH = 64;
    constexpr float kRadius = 14.0f, kRim = 4.0f, kDash = 9.0f;
    // Four bytes per pixel in the order red, green, blue, alpha, row after row: 96 x 64 x 4 =
    // 24576 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Measuring from pixel centres treats opposite edges alike: column 0 is 0.5 from the
            // left edge and column 95 is 96 - 95.5 = 0.5 from the right one.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float d = ui_kit::corner_distance(kW, kH, kRadius, x, y);
            // Opacity falls from 1 to 0 over one pixel, which smooths the rounded corners: d =
            // 13.5 gives 1, d = 14 gives 0.5 and d = 14.5 gives 0.
            const float alpha = std::clamp(kRadius - d + 0.5f, 0.0f, 1.0f);
            const float across = std::min(px, static_cast<float>(kW) - px);
            const float down = std::min(py, static_cast<float>(kH) - py);
            // The rim needs two tests: d finds it along the corner arcs, the nearer edge finds it
            // along the straight sides. A pixel 3.5 from an edge is on the 4-pixel rim, one at 4.5
            // is not.
            const bool on_rim = d > kRadius - kRim || std::min(across, down) < kRim;
            // Along the top and bottom the dashes follow x, along the sides y.
            const float along = down < across ? px : py;
            // Runs of 9 pixels alternate. Positions 0.5 to 8.5 divide to 0, which is even and
            // navy; 9.5 to 17.5 divide to 1, which is odd and keeps the box colour.
            const bool dash = on_rim && static_cast<int>(along / kDash) % 2 == 0;
            const glm::vec3 c = dash ? glm::vec3(70, 84, 140) : glm::vec3(252, 253, 255);
            std::uint8_t* p = pixels.data() + static_cast<std::size_t>((y * kW + x) * 4);
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return ui_kit::pixel_sprite(kW, kH, std::move(pixels));
}

// Bool parameters drive a bounce (pass) and a squash wobble (fail); scale only, since the layout
// owns the position. Pass wins when both are up.
void add_feedback_animator(GameObject& button) {
    using engine::AnimationClip;
    auto* animator = button.add_component<engine::Animator>();
    // Both names must match the strings ArithmeticQuiz passes to quiz::set_animation. A bool stays
    // up until the quiz lowers it, which is why the two feedback clips loop: a 0.5 s highlight
    // outlasts the 0.4 s bounce.
    animator->add_bool("PassAnimation");
    animator->add_bool("FailAnimation");
    // Holds the scale at 1, so a button that leaves a clip midway gets its size back. A 0.2 s
    // highlight, for one, ends at the bounce's 1.15 peak.
    animator->add_state("Idle", AnimationClip("Idle", 0.1f).scale("", {{0.0f, glm::vec3(1.0f)}}));
    animator->add_state("Pass", AnimationClip("Bounce", 0.4f, engine::WrapMode::Loop)
                                    .scale("", {{0.0f, glm::vec3(1.0f)},
                                                {0.2f, glm::vec3(1.15f, 1.15f, 1.0f)},
                                                {0.4f, glm::vec3(1.0f)}}));
    animator->add_state("Fail", AnimationClip("Shake", 0.24f, engine::WrapMode::Loop)
                                    .scale("", {{0.0f, glm::vec3(1.0f)},
                                                {0.06f, glm::vec3(1.08f, 0.92f, 1.0f)},
                                                {0.18f, glm::vec3(0.92f, 1.08f, 1.0f)},
                                                {0.24f, glm::vec3(1.0f)}}));
    animator->add_any_state_transition("Pass", {{"PassAnimation", true}});
    // Requiring PassAnimation to be down keeps the two entries exclusive; without it, both bools
    // up would match two transitions at once.
    animator->add_any_state_transition("Fail", {{"FailAnimation", true}, {"PassAnimation", false}});
    animator->add_transition("Pass", "Idle", {{"PassAnimation", false}});
    animator->add_transition("Fail", "Idle", {{"FailAnimation", false}});
}

// The texts the quiz rewrites. The operator and the equals sign stay as built, so they are not
// handed back.
struct QuestionLine {
    engine::Text* text1;
    engine::Text* text2;
    engine::Text* total;
};

QuestionLine build_question(GameObject& board, const char* sign, glm::vec2 anchor_min, glm::vec2 anchor_max,
                            float font) {
    GameObject* row = stretched(board, "Question", anchor_min, anchor_max);
    // Five equal cells: cell i runs from 0.2 * i to 0.2 * (i + 1), so the sign in cell 1 covers
    // 0.2 to 0.4 of the row.
    auto cell = [&](int i, const std::string& name) {
        return stretched(*row, name, {0.2f * static_cast<float>(i), 0.0f}, {0.2f * static_cast<float>(i + 1), 1.0f});
    };
    auto text = [&](GameObject* o, const char* shown, glm::vec4 colour, const char* tag) {
        engine::Text* t = ui_kit::put_text(*o, shown, font, colour);
        if (tag) ui_kit::mark(*o, engine::ScreenRole::Text, tag);
        return t;
    };
    QuestionLine line{};
    // The operands start empty because ArithmeticQuiz::main writes them whenever it draws a
    // question.
    line.text1 = text(cell(0, "text1"), "", kFirst, "operand");
    text(cell(1, "Sign"), sign, kSign, "sign");
    line.text2 = text(cell(2, "text2"), "", kSecond, "operand");
    text(cell(3, "Equals"), "=", kSign, nullptr);
    GameObject* slot = cell(4, "TotalSlot");
    ui_kit::put_image(*slot, slot_face(), glm::vec4(1.0f), false);
    line.total = ui_kit::put_text(*stretched(*slot, "Total", {0.0f, 0.0f}, {1.0f, 1.0f}), "?", font * 1.15f, kInk);
    // The text sits on a child of the slot, so the mark goes on the text's own object and not on
    // the box around it.
    ui_kit::mark(line.total->game_object(), engine::ScreenRole::Text, "result");
    return line;
}

// Four buttons across the bottom of the board, button i calling buttonCOntrol(i).
std::vector<engine::Ref<engine::Button>> build_answers(GameObject& board, ArithmeticQuiz& quiz,
                                                       const engine::SpriteRef& white) {
    GameObject* row = stretched(board, "Answers", {0.04f, 0.04f}, {0.96f, 0.32f});
    std::vector<engine::Ref<engine::Button>> buttons;
    for (int i = 0; i < 4; ++i) {
        const float x = 0.25f * static_cast<float>(i);
        // Each button keeps 0.02 of its quarter free on both sides: button 1 spans 0.27 to 0.48
        // and button 2 starts at 0.52.
        GameObject* b = stretched(*row, "Answer" + std::to_string(i), {x + 0.02f, 0.0f}, {x + 0.23f, 1.0f});
        engine::Image* face = ui_kit::put_image(*b, white, glm::vec4(1.0f));
        // The handler holds a Ref and resolves it at each tap, so a tap after the quiz is gone
        // does nothing. The index is captured by value, which gives each button its own number.
        engine::Button* button = ui_kit::make_button(face, [q = engine::Ref<ArithmeticQuiz>(&quiz), i] {
            if (ArithmeticQuiz* live = q.get()) live->buttonCOntrol(i);
        });
        // quiz::set_label writes to the first text it finds among the button's children, so
        // another text placed ahead of this one would receive the answers instead.
        ui_kit::put_text(*stretched(*b, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), "", 64.0f, kInk);
        add_feedback_animator(*b);
        ui_kit::mark(*b, engine::ScreenRole::Button, "answer");
        // The position in this vector has to equal the i captured above, because the quiz compares
        // the tapped number with button_no and uses both as indices here.
        buttons.emplace_back(button);
    }
    return buttons;
}

GameObject& build_board(GameObject& root) {
    auto* rt = root.add_component<engine::RectTransform>();
    rt->fill_parent();
    // Set after fill_parent so that these anchors have the last word: the root ends up 95 percent
    // as wide as its parent.
    rt->set_anchors({0.025f, 0.0f}, {0.975f, 1.0f});  // clear of the Pause and objective buttons
    // Plain colours: a stretched picture would blow its corners up over the whole board.
    ui_kit::put_image(root, nullptr, kFrame);
    // The insets of 0.02 and 0.03 are what remains visible of the frame around the board.
    GameObject* board = stretched(root, "Board", {0.02f, 0.03f}, {0.98f, 0.97f});
    ui_kit::put_image(*board, nullptr, kBoard);
    return *board;
}

// Ten sets; each has groups First and Second of nine pictures, each group on a block of its own
// tinted with its number's colour, the sign between the blocks. Taking away, First alone is shown,
// on one wide block, and each of its pictures carries a cross (child 0, hidden) for when it is
// taken away. The quiz lays the pictures out.
std::vector<engine::Ref<GameObject>> build_fruit_sets(GameObject& board, const char* sign, bool take_away) {
    GameObject* area = stretched(board, "Fruits", {0.04f, 0.35f}, {0.96f, 0.72f});
    if (!take_away) ui_kit::put_text(*stretched(*area, "Sign", {0.46f, 0.0f}, {0.54f, 1.0f}), sign, 56.0f, kSign);
    const engine::SpriteRef block = ui_kit::rounded_sprite(200, 100, 18.0f);
    const engine::SpriteRef cross = engine::named_sprite("emoji:❌");
    std::vector<engine::Ref<GameObject>> sets;
    for (int s = 0; s < 10; ++s) {
        GameObject* set = stretched(*area, "Fruit" + std::to_string(s), {0.0f, 0.0f}, {1.0f, 1.0f});
        const engine::SpriteRef picture = engine::named_sprite(kFruitEmoji[static_cast<std::size_t>(s)]);
        for (int g = 0; g < 2; ++g) {
            const float x0 = g == 0 ? 0.0f : 0.54f;
            const float x1 = take_away && g == 0 ? 1.0f : x0 + 0.46f;
            GameObject* group = stretched(*set, g == 0 ? "First" : "Second", {x0, 0.0f}, {x1, 1.0f});
            const glm::vec4 tint = g == 0 ? kFirst : kSecond;
            ui_kit::put_image(*group, block, glm::vec4(tint.r, tint.g, tint.b, 0.16f), false);
            for (int i = 0; i < 9; ++i) {
                GameObject* item = stretched(*group, "Item" + std::to_string(i), {0.0f, 0.5f}, {0.2f, 1.0f});
                auto* irt = item->get_component<engine::RectTransform>();
                irt->size_delta = glm::vec2(-6.0f);
                ui_kit::put_image(*item, picture, glm::vec4(1.0f), false)->preserve_aspect = true;
                if (take_away && g == 0) {
                    GameObject* x = stretched(*item, "Cross", {0.1f, 0.1f}, {0.9f, 0.9f});
                    ui_kit::put_image(*x, cross, glm::vec4(1.0f), false)->preserve_aspect = true;
                    x->set_active(false);
                }
                item->set_active(false);
            }
            group->set_active(false);
        }
        sets.emplace_back(set);
    }
    return sets;
}

// Nine rows of nine pictures for the groups of a product, each row on a strip of its own tinted
// in turn with the two numbers' colours; the quiz lays out and fills the rows it needs.
void build_groups(GameObject& board, Mutipication& quiz) {
    GameObject* area = stretched(board, "Groups", {0.04f, 0.35f}, {0.74f, 0.72f});
    quiz.groups = engine::Ref<GameObject>(area);
    const engine::SpriteRef strip = ui_kit::rounded_sprite(200, 40, 14.0f);
    for (const char* emoji : kFruitEmoji) quiz.pictures.push_back(engine::named_sprite(emoji));
    for (int r = 0; r < Mutipication::kMost; ++r) {
        GameObject* row = stretched(*area, "Row" + std::to_string(r), {0.0f, 0.0f}, {1.0f, 1.0f});
        const glm::vec4 tint = r % 2 == 0 ? kFirst : kSecond;
        ui_kit::put_image(*row, strip, glm::vec4(tint.r, tint.g, tint.b, 0.18f), false);
        for (int i = 0; i < Mutipication::kMost; ++i) {
            GameObject* item = stretched(*row, "Item" + std::to_string(i), {0.0f, 0.0f}, {1.0f, 1.0f});
            item->get_component<engine::RectTransform>()->size_delta = glm::vec2(-4.0f);
            ui_kit::put_image(*item, nullptr, glm::vec4(1.0f), false)->preserve_aspect = true;
            item->set_active(false);
        }
        row->set_active(false);
    }
}

// The board with the quiz on it, its button faces and its question line; the caller adds what the
// variant shows between the question and the answers, then build_answers.
template <class Quiz>
Quiz& quiz_board(GameObject& root, const char* sign, glm::vec2 question_min, glm::vec2 question_max, float font) {
    GameObject& board = build_board(root);
    auto* quiz = board.add_component<Quiz>();
    // The three faces share one shape, so exchanging the sprite changes only the colour: white at
    // rest, yellow for a right tap, red for a wrong one.
    quiz->white = answer_face(255, 255, 255);
    quiz->yellowbtn = answer_face(255, 214, 40);
    quiz->redbtn = answer_face(255, 96, 96);
    const QuestionLine line = build_question(board, sign, question_min, question_max, font);
    // ArithmeticQuiz::start writes the first question through these fields, so the builder has to
    // fill them, and the buttons and fruit too, before start runs.
    quiz->text1 = line.text1;
    quiz->text2 = line.text2;
    quiz->Total = line.total;
    return *quiz;
}

template <class Quiz>
engine::Prefab counting_panel(const char* name, const char* sign, bool take_away) {
    return {name, [sign, take_away](GameObject& root) {
                Quiz& quiz = quiz_board<Quiz>(root, sign, {0.05f, 0.74f}, {0.95f, 0.96f}, 80.0f);
                GameObject& board = quiz.game_object();
                quiz.take_away = take_away;
                quiz.fruit = build_fruit_sets(board, sign, take_away);
                quiz.buttons = build_answers(board, quiz, quiz.white);
            }};
}

}  // namespace

engine::Prefab make_addition_panel() { return counting_panel<addition>("AdditionPanel", "+", false); }

engine::Prefab make_subtraction_panel() { return counting_panel<subtraction>("SubtractionPanel", "\u2212", true); }

engine::Prefab make_multiplication_panel() {
    return {"MultiplicationPanel", [](GameObject& root) {
                auto& quiz = quiz_board<Mutipication>(root, "\u00d7", {0.05f, 0.74f}, {0.95f, 0.96f}, 80.0f);
                GameObject& board = quiz.game_object();
                build_groups(board, quiz);
                GameObject* verdict = stretched(board, "Verdict", {0.76f, 0.35f}, {0.96f, 0.72f});
                quiz.TorF = ui_kit::put_text(*verdict, "", 56.0f, kInk);
                ui_kit::mark(*verdict, engine::ScreenRole::Text, "verdict");
                quiz.buttons = build_answers(board, quiz, quiz.white);
            }};
}

}  // namespace game
