#pragma once
// The design `addition` and `subtraction` share: a question of two operands 1 to 9 pictured by a
// fruit set, four answer buttons, two correct answers to finish. A correct tap celebrates for 2 s
// with the buttons non-interactable; a wrong tap flashes red for 1 s and may be retried at once.
// At the end RUN_THE_GAME of the "MainGameMaganer" is raised and the panel (the parent of this
// component's object) is destroyed.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/sprite.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class FruitCountQuiz : public engine::Component {
public:
    engine::SpriteRef yellowbtn;
    engine::SpriteRef redbtn;
    engine::SpriteRef white;
    engine::Ref<engine::Text> text1;
    engine::Ref<engine::Text> text2;
    engine::Ref<engine::Text> Total;
    int min = 0;
    int button_no = 0;
    int container = 0;
    std::vector<engine::Ref<engine::Button>> buttons;  // 4
    int int_text1 = 0;
    int int_text2 = 0;
    std::vector<engine::Ref<engine::GameObject>> fruit;  // at least 10 sets: child 0 and 1, 9 items each
    int EZZ = 0;

    void start() override;

    void main();
    void check();
    void buttonCOntrol(int a);
    void DefaultColor();
    engine::Sequence onOffAnim();
    engine::Sequence PlayFailAnim(int index);
    engine::Sequence w8_fr_nxt();

protected:
    struct Variant {
        const char* name;           // the component class, as the transcript names the completer
        int sign;                   // +1 adds the operands, -1 subtracts the second
        double pass_highlight;      // seconds "PassAnimation" stays on
        double finish_wait;         // seconds between raising the flag and destroying the panel
    };
    explicit FruitCountQuiz(Variant variant) : variant_(variant) {}

private:
    void show_fruit_set(int index, int first, int second, bool show);

    Variant variant_;
};

}  // namespace game
