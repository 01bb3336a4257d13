#include "game/minigames/arithmetic/fruit_count_quiz.h"

#include <string>

#include "engine/core/expect.h"

namespace game {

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
    }
}

}  // namespace game
