#pragma once
// The multiplication quiz: products 1 to 81, wrong options 1 to 39, no fruit pictures, and a
// verdict label TorF ("TRUE" green, "FALSE" red, cleared at start and after each 2 s celebration).
// Two correct answers raise RUN_THE_GAME of the "MainGameMaganer"; the panel (the parent of this
// component's object) is then destroyed with a 0.2 s delay.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sprite.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Mutipication : public engine::Component {
public:
    engine::SpriteRef yellowbtn;
    engine::SpriteRef redbtn;
    engine::SpriteRef white;
    engine::Ref<engine::Text> text1;
    engine::Ref<engine::Text> text2;
    engine::Ref<engine::Text> Total;
    engine::Ref<engine::Text> TorF;
    int add = 0;
    int button_no = 0;
    std::vector<engine::Ref<engine::Button>> buttons;  // 4
    int EZZ = 0;

    void start() override;

    void main();
    void check();
    void buttonCOntrol(int a);
    void DefaultColors();
    engine::Sequence onOffAnim();
    engine::Sequence PlayFailAnim(int index);
    engine::Sequence w8_fr_nxt();
};

}  // namespace game
