#include "game/minigames/arithmetic/fruit_count_quiz.h"

#include <string>

#include "engine/core/expect.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

constexpr int kPerRow = 5;  // a picture takes near a fifth of its block's width and half its height

// Puts the first `count` pictures of `group` in the middle of its block: one row up to five, else
// two rows, the top one taking the odd one.
void lay_out_group(engine::GameObject& group, int count) {
    const int rows = count > kPerRow ? 2 : 1;
    const int top_row = rows == 1 ? count : (count + 1) / 2;
    constexpr float w = 0.19f, h = 0.46f;
    const float top = 0.5f + 0.5f * h * static_cast<float>(rows);
    for (int i = 0; i < count; ++i) {
        const int row = i < top_row ? 0 : 1;
        const int in_row = row == 0 ? top_row : count - top_row;
        const int col = row == 0 ? i : i - top_row;
        const float x = 0.5f * (1.0f - w * static_cast<float>(in_row)) + w * static_cast<float>(col);
        const float y = top - h * static_cast<float>(row + 1);
        if (auto* rt = group.child(i)->get_component<engine::RectTransform>()) rt->set_anchors({x, y}, {x + w, y + h});
    }
}

}  // namespace

void FruitCountQuiz::drew_question(engine::Random& random, int first, int second) {
    int_text1 = first;
    int_text2 = second;
    container = random.range(0, 10);
}

void FruitCountQuiz::show_fruit_set(int first, int second, bool show) {
    const bool has_set = container >= 0 && container < static_cast<int>(fruit.size()) &&
                         fruit[static_cast<std::size_t>(container)];
    if (!engine::expect(has_set, std::string(design_name()) + ": no fruit set " + std::to_string(container)))
        return;
    engine::GameObject* set = fruit[static_cast<std::size_t>(container)].get();
    const int counts[2] = {first, second};
    for (int g = 0; g < 2; ++g) {
        engine::GameObject* group = set->child(g);
        if (!engine::expect(group && group->child_count() >= 9,
                            std::string(design_name()) + ": a fruit set needs two groups of nine pictures"))
            return;
        group->set_active(show);
        for (int i = 0; i < counts[g]; ++i) group->child(i)->set_active(show);
        if (show) lay_out_group(*group, counts[g]);
    }
}

}  // namespace game
