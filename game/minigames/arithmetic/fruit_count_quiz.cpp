#include "game/minigames/arithmetic/fruit_count_quiz.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/minigames/arithmetic/quiz_buttons.h"
#include "game/school/main_game_maganer.h"

namespace game {

void FruitCountQuiz::start() { main(); }

void FruitCountQuiz::main() {
    engine::Random& random = world().random();
    do {
        int_text1 = random.range(1, 10);
        int_text2 = random.range(1, 10);
        DefaultColor();
        button_no = random.range(0, 4);
        quiz::set_text(Total.get(), "?");
        quiz::set_text(text1.get(), std::to_string(int_text1));
        quiz::set_text(text2.get(), std::to_string(int_text2));
        container = random.range(0, 10);
        min = int_text1 + variant_.sign * int_text2;
    } while (min < 0);
    quiz::set_label(quiz::at(buttons, button_no), std::to_string(min));
    show_fruit_set(container, int_text1, int_text2, true);
    check();
}

void FruitCountQuiz::check() {
    quiz::write_wrong_options(buttons, button_no, quiz::draw_wrong_options(world().random(), min, 20));
}

void FruitCountQuiz::buttonCOntrol(int a) {
    if (a == button_no && EZZ != 2) {
        ++EZZ;
        quiz::play(world(), quiz::Cue::Right);
        start_sequence(onOffAnim());
        start_sequence(w8_fr_nxt());
        quiz::set_text(Total.get(), std::to_string(min));
        engine::log_info(std::string(variant_.name) + ": right answer " + std::to_string(EZZ));
    } else {
        quiz::play(world(), quiz::Cue::Wrong);
        start_sequence(PlayFailAnim(a));
        quiz::vibrate(world());
    }
}

void FruitCountQuiz::DefaultColor() { quiz::set_all_backgrounds(buttons, white); }

engine::Sequence FruitCountQuiz::onOffAnim() {
    engine::Ref<engine::Button> b(quiz::at(buttons, button_no));
    quiz::set_animation(b.get(), "PassAnimation", true);
    quiz::set_background(b.get(), yellowbtn);
    co_await engine::wait_seconds(variant_.pass_highlight);
    quiz::set_animation(b.get(), "PassAnimation", false);
}

engine::Sequence FruitCountQuiz::PlayFailAnim(int index) {
    engine::Ref<engine::Button> b(quiz::at(buttons, index));
    quiz::set_animation(b.get(), "FailAnimation", true);
    quiz::set_background(b.get(), redbtn);
    co_await engine::wait_seconds(1.0);
    DefaultColor();
    quiz::set_animation(b.get(), "FailAnimation", false);
}

engine::Sequence FruitCountQuiz::w8_fr_nxt() {
    quiz::play(world(), quiz::Cue::Won);
    quiz::set_interactable(buttons, false);
    co_await engine::wait_seconds(2.0);
    if (EZZ == 2) {
        MainGameMaganer::complete_errand(world(), variant_.name);
        co_await engine::wait_seconds(variant_.finish_wait);
        EZZ = 0;
        if (engine::GameObject* panel = game_object().parent()) world().destroy(panel);
        co_return;
    }
    quiz::set_interactable(buttons, true);
    show_fruit_set(container, 9, 9, false);
    main();
}

void FruitCountQuiz::show_fruit_set(int index, int first, int second, bool show) {
    if (index < 0 || index >= static_cast<int>(fruit.size())) return;
    engine::GameObject* set = fruit[static_cast<std::size_t>(index)].get();
    if (!set) return;
    const int counts[2] = {first, second};
    for (int g = 0; g < 2; ++g) {
        engine::GameObject* group = set->child(g);
        if (!group) continue;
        group->set_active(show);
        for (int i = 0; i < counts[g] && i < group->child_count(); ++i) group->child(i)->set_active(show);
    }
}

}  // namespace game
