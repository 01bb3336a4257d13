#include "game/minigames/arithmetic/arithmetic_panels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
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

constexpr std::array<const char*, 10> kFruitEmoji = {"emoji:🍎", "emoji:🍌", "emoji:🍓", "emoji:🍊", "emoji:🍇",
                                                     "emoji:🍐", "emoji:🍒", "emoji:🍉", "emoji:🥝", "emoji:🍑"};

const glm::vec4 kFrame{1.0f, 0.62f, 0.20f, 1.0f};     // warm orange frame
const glm::vec4 kBoard{0.85f, 0.95f, 1.0f, 1.0f};     // light sky blue board
const glm::vec4 kInk{0.16f, 0.20f, 0.42f, 1.0f};      // navy
const glm::vec4 kFirst{0.93f, 0.27f, 0.33f, 1.0f};    // the operands get their own colours
const glm::vec4 kSecond{0.15f, 0.52f, 0.90f, 1.0f};
const glm::vec4 kSign{0.60f, 0.30f, 0.80f, 1.0f};
const glm::vec4 kSlot{1.0f, 0.93f, 0.55f, 1.0f};

GameObject* ui_object(GameObject& parent, const std::string& name, glm::vec2 anchor_min, glm::vec2 anchor_max) {
    return ui_kit::add_stretched(parent.world(), name, &parent, anchor_min, anchor_max);
}

engine::Image* add_image(GameObject& o, engine::SpriteRef sprite, glm::vec4 colour, bool takes_hits = true) {
    auto* image = o.add_component<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycast_target = takes_hits;
    return image;
}

engine::Text* add_text(GameObject& o, std::string text, float size, glm::vec4 colour) {
    auto* t = o.add_component<engine::Text>(std::move(text));
    t->font_size = size;
    t->color = colour;
    t->bold = true;
    t->raycast_target = false;
    return t;
}

// A rounded face whose rim is darker by `rim_shade`.
engine::SpriteRef rounded_sprite(std::uint8_t r, std::uint8_t g, std::uint8_t b, float rim_shade) {
    constexpr int n = 64;
    constexpr float radius = 18.0f, rim = 4.0f;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float d = ui_kit::corner_distance(n, n, radius, x, y);
            const float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            const float edge = std::min({px, py, n - px, n - py});
            const bool on_rim = d > radius - rim || edge < rim;
            const float shade = on_rim ? rim_shade : 1.0f;
            std::uint8_t* p = pixels.data() + static_cast<std::size_t>((y * n + x) * 4);
            p[0] = static_cast<std::uint8_t>(static_cast<float>(r) * shade);
            p[1] = static_cast<std::uint8_t>(static_cast<float>(g) * shade);
            p[2] = static_cast<std::uint8_t>(static_cast<float>(b) * shade);
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return ui_kit::pixel_sprite(n, n, std::move(pixels));
}

// Bool parameters drive a bounce (pass) and a squash wobble (fail); scale only, since the layout
// owns the position. Pass wins when both are up.
void add_feedback_animator(GameObject& button) {
    using engine::AnimationClip;
    auto* animator = button.add_component<engine::Animator>();
    animator->add_bool("PassAnimation");
    animator->add_bool("FailAnimation");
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
    animator->add_any_state_transition("Fail", {{"FailAnimation", true}, {"PassAnimation", false}});
    animator->add_transition("Pass", "Idle", {{"PassAnimation", false}});
    animator->add_transition("Fail", "Idle", {{"FailAnimation", false}});
}

struct QuestionLine {
    engine::Text* text1;
    engine::Text* text2;
    engine::Text* total;
};

QuestionLine build_question(GameObject& board, const char* sign, glm::vec2 anchor_min, glm::vec2 anchor_max,
                            float font) {
    GameObject* row = ui_object(board, "Question", anchor_min, anchor_max);
    auto cell = [&](int i, const std::string& name) {
        return ui_object(*row, name, {0.2f * static_cast<float>(i), 0.0f}, {0.2f * static_cast<float>(i + 1), 1.0f});
    };
    QuestionLine line{};
    line.text1 = add_text(*cell(0, "text1"), "", font, kFirst);
    add_text(*cell(1, "Sign"), sign, font, kSign);
    line.text2 = add_text(*cell(2, "text2"), "", font, kSecond);
    add_text(*cell(3, "Equals"), "=", font, kSign);
    GameObject* slot = cell(4, "TotalSlot");
    add_image(*slot, answer_button_sprite(255, 255, 255), kSlot, false);
    line.total = add_text(*ui_object(*slot, "Total", {0.0f, 0.0f}, {1.0f, 1.0f}), "?", font, kInk);
    return line;
}

// Four buttons across the bottom of the board, each calling `tap(i)`.
template <class Quiz>
std::vector<engine::Ref<engine::Button>> build_answers(GameObject& board, Quiz& quiz, const engine::SpriteRef& white) {
    GameObject* row = ui_object(board, "Answers", {0.04f, 0.04f}, {0.96f, 0.32f});
    std::vector<engine::Ref<engine::Button>> buttons;
    for (int i = 0; i < 4; ++i) {
        const float x = 0.25f * static_cast<float>(i);
        GameObject* b = ui_object(*row, "Answer" + std::to_string(i), {x + 0.02f, 0.0f}, {x + 0.23f, 1.0f});
        engine::Image* face = add_image(*b, white, glm::vec4(1.0f));
        auto* button = b->add_component<engine::Button>();
        button->target_image = face;
        add_text(*ui_object(*b, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), "", 64.0f, kInk);
        add_feedback_animator(*b);
        button->on_click.add([q = engine::Ref<Quiz>(&quiz), i] {
            if (Quiz* live = q.get()) live->buttonCOntrol(i);
        });
        buttons.emplace_back(button);
    }
    return buttons;
}

GameObject& build_board(GameObject& root) {
    auto* rt = root.add_component<engine::RectTransform>();
    rt->fill_parent();
    // Plain colours: a stretched picture would blow its corners up over the whole board.
    add_image(root, nullptr, kFrame);
    GameObject* board = ui_object(root, "Board", {0.02f, 0.03f}, {0.98f, 0.97f});
    add_image(*board, nullptr, kBoard);
    return *board;
}

// Ten sets; each has groups First and Second of nine pictures in two rows (five, then four).
std::vector<engine::Ref<GameObject>> build_fruit_sets(GameObject& board, const char* sign) {
    GameObject* area = ui_object(board, "Fruits", {0.04f, 0.35f}, {0.96f, 0.72f});
    add_text(*ui_object(*area, "Sign", {0.46f, 0.0f}, {0.54f, 1.0f}), sign, 56.0f, kSign);
    std::vector<engine::Ref<GameObject>> sets;
    for (int s = 0; s < 10; ++s) {
        GameObject* set = ui_object(*area, "Fruit" + std::to_string(s), {0.0f, 0.0f}, {1.0f, 1.0f});
        const engine::SpriteRef picture = engine::named_sprite(kFruitEmoji[static_cast<std::size_t>(s)]);
        for (int g = 0; g < 2; ++g) {
            const float x0 = g == 0 ? 0.0f : 0.54f;
            GameObject* group = ui_object(*set, g == 0 ? "First" : "Second", {x0, 0.0f}, {x0 + 0.46f, 1.0f});
            for (int i = 0; i < 9; ++i) {
                const float col = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
                GameObject* item = ui_object(*group, "Item" + std::to_string(i), {col * 0.2f, 0.5f - row * 0.5f},
                                             {col * 0.2f + 0.2f, 1.0f - row * 0.5f});
                auto* irt = item->get_component<engine::RectTransform>();
                irt->size_delta = glm::vec2(-6.0f);
                add_image(*item, picture, glm::vec4(1.0f), false)->preserve_aspect = true;
                item->set_active(false);
            }
            group->set_active(false);
        }
        sets.emplace_back(set);
    }
    return sets;
}

template <class Quiz>
engine::Prefab counting_panel(const char* name, const char* sign) {
    return {name, [sign](GameObject& root) {
                GameObject& board = build_board(root);
                auto* quiz = board.add_component<Quiz>();
                quiz->white = answer_button_sprite(255, 255, 255);
                quiz->yellowbtn = answer_button_sprite(255, 214, 40);
                quiz->redbtn = answer_button_sprite(255, 96, 96);
                const QuestionLine line = build_question(board, sign, {0.05f, 0.74f}, {0.95f, 0.96f}, 80.0f);
                quiz->text1 = line.text1;
                quiz->text2 = line.text2;
                quiz->Total = line.total;
                quiz->fruit = build_fruit_sets(board, sign);
                quiz->buttons = build_answers(board, *quiz, quiz->white);
            }};
}

}  // namespace

engine::SpriteRef answer_button_sprite(unsigned char r, unsigned char g, unsigned char b) {
    return rounded_sprite(r, g, b, 0.8f);
}

engine::Prefab make_addition_panel() { return counting_panel<addition>("AdditionPanel", "+"); }

engine::Prefab make_subtraction_panel() { return counting_panel<subtraction>("SubtractionPanel", "\u2212"); }

engine::Prefab make_multiplication_panel() {
    return {"MultiplicationPanel", [](GameObject& root) {
                GameObject& board = build_board(root);
                auto* quiz = board.add_component<Mutipication>();
                quiz->white = answer_button_sprite(255, 255, 255);
                quiz->yellowbtn = answer_button_sprite(255, 214, 40);
                quiz->redbtn = answer_button_sprite(255, 96, 96);
                const QuestionLine line = build_question(board, "\u00d7", {0.05f, 0.58f}, {0.95f, 0.92f}, 104.0f);
                quiz->text1 = line.text1;
                quiz->text2 = line.text2;
                quiz->Total = line.total;
                GameObject* verdict = ui_object(board, "Verdict", {0.1f, 0.37f}, {0.9f, 0.56f});
                quiz->TorF = add_text(*verdict, "", 64.0f, kInk);
                quiz->buttons = build_answers(board, *quiz, quiz->white);
            }};
}

}  // namespace game
