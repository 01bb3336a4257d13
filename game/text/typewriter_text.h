#pragma once
// Types the objective bar's sentence out letter by letter: cleared, 0.8 s later the first letter,
// then one letter every 0.1 s (game time). Letters are 16-bit text units: a letter outside the
// basic plane appears whole at its first unit and takes two steps.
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
    // A new text stops the typing of the one before, so two sentences never interleave.
    void NextTextButtonPressed();
    engine::Sequence FadeOutAndNextAnimation();
    engine::Sequence Typing();

private:
    void set_display(const std::string& s);
    engine::SequenceId fade_ = 0;
    engine::SequenceId typing_ = 0;
};

}  // namespace game
