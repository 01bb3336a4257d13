#pragma once
// Types the objective bar's sentence out letter by letter: cleared, 0.8 s later the first letter,
// then one letter every 0.1 s (game time).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class TypewriterText : public engine::Component {
public:
    engine::Ref<engine::Text> TypewriterDisplayText;
    std::string TutorialString;
    int a = 0;

    void start() override;
    void NextTextButtonPressed();
    engine::Sequence FadeOutAndNextAnimation();
    engine::Sequence Typing();
};

}  // namespace game
