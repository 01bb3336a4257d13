#include "game/minigames/arithmetic/mutipication.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/minigames/arithmetic/quiz_buttons.h"
#include "game/school/main_game_maganer.h"

namespace game {

namespace {

void show_verdict(const engine::Ref<engine::Text>& label, const char* text, glm::vec4 colour) {
    if (!label) return;
    label->text = text;
    label->color = colour;
}

}  // namespace

void Mutipication::start() {
    quiz::set_text(TorF.get(), "");
    main();
}

void Mutipication::main() {
    engine::Random& random = world().random();
    const int first = random.range(1, 10);
    const int second = random.range(1, 10);
    DefaultColors();
    button_no = random.range(0, 4);
    quiz::set_text(Total.get(), "?");
    quiz::set_text(text1.get(), std::to_string(first));
    quiz::set_text(text2.get(), std::to_string(second));
    add = first * second;
    quiz::set_label(quiz::at(buttons, button_no), std::to_string(add));
    check();
}

void Mutipication::check() {
    quiz::write_wrong_options(buttons, button_no, quiz::draw_wrong_options(world().random(), add, 40));
}

void Mutipication::buttonCOntrol(int a) {
    if (a == button_no && EZZ != 2) {
        ++EZZ;
        quiz::play(world(), quiz::Cue::Right);
        show_verdict(TorF, "TRUE", {0.0f, 1.0f, 0.0f, 1.0f});
        start_sequence(onOffAnim());
        start_sequence(w8_fr_nxt());
        quiz::set_text(Total.get(), std::to_string(add));
        engine::log_info("Mutipication: right answer " + std::to_string(EZZ));
    } else {
        quiz::play(world(), quiz::Cue::Wrong);
        start_sequence(PlayFailAnim(a));
        show_verdict(TorF, "FALSE", {1.0f, 0.0f, 0.0f, 1.0f});
        quiz::vibrate(world());
    }
}

void Mutipication::DefaultColors() { quiz::set_all_backgrounds(buttons, white); }

engine::Sequence Mutipication::onOffAnim() {
    engine::Ref<engine::Button> b(quiz::at(buttons, button_no));
    quiz::set_animation(b.get(), "PassAnimation", true);
    quiz::set_background(b.get(), yellowbtn);
    co_await engine::wait_seconds(0.2);
    quiz::set_animation(b.get(), "PassAnimation", false);
}

engine::Sequence Mutipication::PlayFailAnim(int index) {
    engine::Ref<engine::Button> b(quiz::at(buttons, index));
    quiz::set_animation(b.get(), "FailAnimation", true);
    quiz::set_background(b.get(), redbtn);
    co_await engine::wait_seconds(1.0);
    DefaultColors();
    quiz::set_animation(b.get(), "FailAnimation", false);
}

engine::Sequence Mutipication::w8_fr_nxt() {
    quiz::play(world(), quiz::Cue::Won);
    quiz::set_interactable(buttons, false);
    co_await engine::wait_seconds(2.0);
    if (EZZ == 2) {
        MainGameMaganer::complete_errand(world(), "Mutipication");
        EZZ = 0;
        if (engine::GameObject* panel = game_object().parent()) world().destroy(panel, 0.2);
    } else {
        quiz::set_interactable(buttons, true);
        main();
    }
    quiz::set_text(TorF.get(), "");
}

}  // namespace game
