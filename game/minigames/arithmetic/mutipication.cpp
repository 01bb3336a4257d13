#include "game/minigames/arithmetic/mutipication.h"

#include "engine/ui/text.h"
#include "game/minigames/arithmetic/quiz_buttons.h"

namespace game {

void Mutipication::show_verdict(bool right) {
    engine::Text* label = TorF.get();
    if (!label) return;
    label->text = right ? "TRUE" : "FALSE";
    label->colour = right ? glm::vec4(0.0f, 1.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}

void Mutipication::clear_verdict() { quiz::set_text(TorF.get(), ""); }

}  // namespace game
