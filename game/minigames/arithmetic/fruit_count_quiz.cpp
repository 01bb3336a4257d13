#include "game/minigames/arithmetic/fruit_count_quiz.h"

#include <string>

#include "engine/core/expect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

constexpr int kPerRow = 5;  // a picture takes near a fifth of its block's width and half its height
constexpr float kTakenAlpha = 0.35f;

// Puts the first `count` pictures of `group` in the middle of its block: one row up to `per_row`,
// else two rows, the top one taking the odd one; each picture takes `w` of the block's width.
void lay_out_group(engine::GameObject& group, int count, int per_row, float w) {
    const int rows = count > per_row ? 2 : 1;
    const int top_row = rows == 1 ? count : (count + 1) / 2;
    constexpr float h = 0.46f;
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

// Item `item` crossed out (faded, its cross shown) or whole.
void cross_out(engine::GameObject& item, bool crossed) {
    if (auto* image = item.get_component<engine::Image>()) image->colour.a = crossed ? kTakenAlpha : 1.0f;
    if (item.child_count() > 0) item.child(0)->set_active(crossed);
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
    const int counts[2] = {first, take_away ? 0 : second};
    for (int g = 0; g < 2; ++g) {
        engine::GameObject* group = set->child(g);
        if (!engine::expect(group && group->child_count() >= 9,
                            std::string(design_name()) + ": a fruit set needs two groups of nine pictures"))
            return;
        group->set_active(show && counts[g] > 0);
        for (int i = 0; i < counts[g]; ++i) group->child(i)->set_active(show);
        if (take_away && g == 0)
            for (int i = 0; i < 9; ++i) cross_out(*group->child(i), show && i < counts[0] && i >= counts[0] - second);
        if (show) lay_out_group(*group, counts[g], take_away ? 9 : kPerRow, take_away ? 0.105f : 0.19f);
    }
}

}  // namespace game
